#pragma once
// The first row of a sustained card: its title and, when given, a subtitle in a small
// monospaced face, both on one baseline. Main thread only.

#include <QString>
#include <QWidget>
#include <optional>

namespace plovermarch {

class CardHeader : public QWidget {
public:
    CardHeader(const QString& title, std::optional<QString> subtitle, QWidget* parent = nullptr);

    QString title() const { return title_; }
    std::optional<QString> subtitle() const { return subtitle_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString title_;
    std::optional<QString> subtitle_;
};

}  // namespace plovermarch
