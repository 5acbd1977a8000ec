#pragma once
// One line of text that is shortened with an ellipsis (at the end or in the middle) when its
// width runs out, and keeps its height when empty. Main thread only.

#include <QColor>
#include <QString>
#include <QWidget>

namespace plovermarch {

class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(Qt::TextElideMode mode, QWidget* parent = nullptr);

    void setText(const QString& text);
    void setColor(const QColor& color);
    QString text() const { return text_; }
    // The text as drawn at the present width.
    QString shownText() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::TextElideMode mode_;
    QString text_;
    QColor color_;
};

}  // namespace plovermarch
