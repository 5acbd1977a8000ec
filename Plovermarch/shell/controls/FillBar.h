#pragma once
// A thin rounded bar: a track in the palette's tint at opacity 0.10 across the whole width and,
// from the leading edge, a fill in the accent as wide as the fraction says. The run's progress
// bar and the sidebar's capacity bars. Main thread only.

#include <QWidget>

namespace plovermarch {

class FillBar : public QWidget {
    Q_OBJECT
public:
    // A bar `height` high with corners of `radius`, whose fill is never narrower than
    // `minimumFill`.
    FillBar(int height, double radius, double minimumFill, QWidget* parent = nullptr);

    // The width of the fill: the width times the fraction limited to 0...1 (a fraction that is
    // not a number counts as 0), never less than the minimum.
    static double fillWidth(double fraction, double width, double minimumFill = 0);

    void setFraction(double fraction);
    double fraction() const { return fraction_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double radius_;
    double minimumFill_;
    double fraction_ = 0;
};

}  // namespace plovermarch
