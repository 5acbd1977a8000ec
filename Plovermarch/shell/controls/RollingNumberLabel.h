#pragma once
// A live number that counts up as it changes: each character that differs from the one shown
// rolls (the old one leaves upward, the new one comes in from below) over a quarter of a second,
// ease-in-out, while the characters that stay the same stand still. A change that comes mid-roll
// starts from what is shown and ends with that roll, so numbers that change faster than a roll
// still show, a roll at a time. A text that is not a number ("—") replaces the shown one at
// once. Characters are placed right-aligned, spaces included, as the text gives them. Main
// thread only.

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
    // One character on its way: in place (0) when it arrives, a line above (-1) when it leaves.
    // It set off from `fromY` (in line heights; 1 is a line below) when the roll's progress was
    // `fromProgress`, and gets there when the roll ends.
    struct Glyph {
        QChar character = u' ';
        qreal rightOffset = 0;  // from its left edge to the text's right end
        qreal fromY = 0;
        qreal fromProgress = 0;

        qreal y(qreal progress, qreal toY) const;
        qreal opacity(qreal progress, qreal toY) const;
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
