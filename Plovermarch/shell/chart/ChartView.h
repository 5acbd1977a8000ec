#pragma once
// A widget that shows one Chart and reports the pointer's x position in data units while it
// hovers over the plot (none when it leaves). Charts derive from it or own one, rebuild the
// Chart in their refresh() and hand it over with setChart. Main thread only.

#include <QWidget>
#include <functional>
#include <optional>

#include "shell/chart/Chart.h"
#include "shell/chart/ChartRenderer.h"

namespace plovermarch {

class ChartView : public QWidget {
    Q_OBJECT
public:
    using HoverHandler = std::function<void(std::optional<double> x)>;

    explicit ChartView(QWidget* parent = nullptr);

    void setChart(Chart chart);
    const Chart& chart() const { return chart_; }
    // Called with the data x under the pointer while it is over the plot, and with none when it
    // leaves the plot or the widget.
    void setHoverHandler(HoverHandler handler);
    // The layout of the current chart in the widget's current size.
    ChartLayout layout() const;
    // Everything is drawn inside a rounded rectangle of this corner radius; 0 (the default): the
    // whole widget.
    void setCornerRadius(double radius);

protected:
    void paintEvent(QPaintEvent* event) override;
    void clipToCorners(QPainter& painter) const;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void reportHover(std::optional<double> x);

    Chart chart_;
    HoverHandler hoverHandler_;
    std::optional<double> hovered_;
    double cornerRadius_ = 0;
};

}  // namespace plovermarch
