#pragma once
// A filled circle of one colour and a fixed diameter: the grade and health dots.

#include <QColor>
#include <QWidget>

namespace plovermarch {

class ColorDot : public QWidget {
public:
    ColorDot(QColor color, int diameter, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor color_;
};

}  // namespace plovermarch
