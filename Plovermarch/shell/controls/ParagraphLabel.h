#pragma once
// Plain text in lines that wrap as often as the width needs: at word boundaries, and inside a
// word that is wider than a whole line, so no part of the text is ever cut off. The lines are
// centred unless another alignment is set, and may be set apart by extra leading. It draws in
// its palette's WindowText colour (setTextColor). Main thread only.

#include <QRectF>
#include <QString>
#include <QWidget>
#include <vector>

class QTextLayout;

namespace plovermarch {

class ParagraphLabel : public QWidget {
    Q_OBJECT
public:
    explicit ParagraphLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    // The lines' horizontal alignment; Qt::AlignHCenter unless set.
    void setAlignment(Qt::Alignment alignment);
    // Pixels between one line's bottom and the next one's top; 0 unless set.
    void setExtraLeading(double pixels);
    // Where each line lies at a width, top to bottom.
    std::vector<QRectF> lineRects(int width) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Breaks the text into lines of `width`, one under the other; returns the widest line's
    // width and the lines' height.
    QSize layOut(QTextLayout& layout, qreal width) const;

    QString text_;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    double extraLeading_ = 0;
};

}  // namespace plovermarch
