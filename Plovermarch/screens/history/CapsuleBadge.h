#pragma once
// A short text in a capsule: filled (a drive's file system) or only outlined (a state such as
// "Disconnected"). Colours come from the applied palette when it paints.

#include <QString>
#include <QWidget>

namespace plovermarch {

class CapsuleBadge : public QWidget {
public:
    enum class Look { filled, outlined };

    CapsuleBadge(QString text, QFont font, Look look, QWidget* parent = nullptr);

    QString text() const { return text_; }
    Look look() const { return look_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Look look_;
};

}  // namespace plovermarch
