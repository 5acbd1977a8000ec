#pragma once
// A tiny line of values (oldest first) across its frame, with a dot on the newest value. The
// drawing is inset by the dot's radius, so the dot and the round line caps stay whole at the
// frame's edges.

#include <QPointF>
#include <QWidget>
#include <vector>

namespace plovermarch {

class Sparkline : public QWidget {
public:
    static constexpr double dotDiameter = 3;

    explicit Sparkline(std::vector<double> values, QWidget* parent = nullptr);

    // The points drawn at the current size, in the widget's coordinates.
    std::vector<QPointF> points() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> values_;
};

}  // namespace plovermarch
