#pragma once
// "About Plovermarch": the application's icon and name, the version and build it reports (as
// feedback reports carry them) and one line of what it does, in a small window-modal dialog
// that deletes itself when closed. Main thread only.

#include <QDialog>
#include <QVariant>

class QLabel;

namespace plovermarch {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* window);

    // "Version 1.2 (45)" of the application's published version and build; a value that is
    // missing or not text shows as "?".
    static QString versionText(const QVariant& version, const QVariant& build);

protected:
    void changeEvent(QEvent* event) override;

private:
    void refresh();

    QLabel* icon_ = nullptr;
    QLabel* name_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* summary_ = nullptr;
};

}  // namespace plovermarch
