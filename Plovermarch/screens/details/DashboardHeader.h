#pragma once
// The head of the Details tab: the volume's name (cut in the middle when too long) and its file
// system in an accent capsule, both on the name's baseline. The capsule always shows in full;
// the name takes what is left. Main thread only.

#include <QString>
#include <QWidget>

namespace plovermarch {

class OneLineLabel;

class FileSystemCapsule : public QWidget {
public:
    // Shows the type upper-cased.
    explicit FileSystemCapsule(const QString& fsType, QWidget* parent = nullptr);

    QString text() const { return text_; }
    // The baseline of the text from the capsule's top.
    int baseline() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

class DashboardHeader : public QWidget {
public:
    DashboardHeader(const QString& volumeName, const QString& fsType, QWidget* parent = nullptr);

    const OneLineLabel* name() const { return name_; }
    const FileSystemCapsule* capsule() const { return capsule_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();

    OneLineLabel* name_;
    FileSystemCapsule* capsule_;
};

}  // namespace plovermarch
