#pragma once
// One line of plain text that never wraps: when too wide it is first drawn smaller (down to a
// given fraction of its font size) and then cut with an ellipsis. Its minimum width is zero, so
// it yields to its neighbours in a layout.

#include <QColor>
#include <QString>
#include <QWidget>

namespace plovermarch {

class OneLineLabel : public QWidget {
public:
    explicit OneLineLabel(Qt::TextElideMode elide = Qt::ElideRight, double minimumScale = 1.0,
                          QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const { return text_; }
    void setColor(const QColor& color);
    QColor color() const { return color_; }
    // The text as drawn at the current width: scaled font and elided text.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QFont fittedFont() const;

    Qt::TextElideMode elide_;
    double minimumScale_;
    QString text_;
    QColor color_;
};

}  // namespace plovermarch
