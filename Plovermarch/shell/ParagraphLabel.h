#pragma once
// Plain text in centred lines that wrap as often as the width needs: at word boundaries, and
// inside a word that is wider than a whole line, so no part of the text is ever cut off. It
// draws in its palette's WindowText colour (setTextColor). Main thread only.

#include <QString>
#include <QWidget>

class QTextLayout;

namespace plovermarch {

class ParagraphLabel : public QWidget {
    Q_OBJECT
public:
    explicit ParagraphLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }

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
};

}  // namespace plovermarch
