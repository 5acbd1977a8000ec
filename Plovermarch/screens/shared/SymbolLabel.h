#pragma once
// One named symbol drawn in one colour, centred in a fixed frame, optionally rotated about its
// centre (the chevron of an expanded card points down).

#include <QColor>
#include <QWidget>
#include <string>

namespace plovermarch {

class SymbolLabel : public QWidget {
public:
    // A symbol `symbolSize` pixels high in a frame of the given size.
    SymbolLabel(std::string name, int symbolSize, QSize frame, QWidget* parent = nullptr);

    void setColor(const QColor& color);
    void setRotation(double degrees);
    const std::string& name() const { return name_; }
    QColor color() const { return color_; }
    double rotation() const { return rotation_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string name_;
    int symbolSize_;
    QColor color_;
    double rotation_ = 0;
};

}  // namespace plovermarch
