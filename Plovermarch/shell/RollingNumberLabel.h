#pragma once
// A live number that counts up as it changes: each character that differs from the one shown
// rolls (the old one leaves upward, the new one comes in from below) over a quarter of a second,
// ease-in-out, while the characters that stay the same stand still. A change that comes mid-roll
// starts from what is shown. A text that is not a number ("—") replaces the shown one at once.
// Characters are placed right-aligned, spaces included, as the text gives them. Main thread only.

#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class QVariantAnimation;

namespace plovermarch {

class RollingNumberLabel : public QWidget {
    Q_OBJECT
public:
    static constexpr int rollMilliseconds = 250;

    explicit RollingNumberLabel(QWidget* parent = nullptr);

    // The text it shows, or ends on while it rolls.
    QString text() const { return text_; }
    void setText(const QString& text);
    void setColor(const QColor& color);
    bool isRolling() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // One character where it is heading: in place (0) when it arrives, a line above (-1) when it
    // leaves; `fromY` is where it was when the roll began, in line heights (1 is a line below).
    struct Glyph {
        QChar character = u' ';
        qreal rightOffset = 0;  // from its left edge to the text's right end
        qreal fromY = 0;
    };
    // The place of one character, counted from the right.
    struct Place {
        Glyph leaving;
        Glyph arriving;
    };

    void showAtOnce();
    void rollTo(const QString& text);
    qreal progress() const;
    qreal rightOffset(const QString& text, int index) const;
    void paintGlyph(QPainter& painter, const Glyph& glyph, qreal toY);

    QString text_;
    QColor color_;
    std::vector<Place> places_;  // right to left
    QVariantAnimation* roll_ = nullptr;
};

}  // namespace plovermarch
