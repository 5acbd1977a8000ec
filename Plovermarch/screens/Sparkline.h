#pragma once
// A tiny line of values (oldest first) filling its frame, with a dot on the newest value.

#include <QPointF>
#include <QWidget>
#include <vector>

namespace plovermarch {

class Sparkline : public QWidget {
public:
    explicit Sparkline(std::vector<double> values, QWidget* parent = nullptr);

    // The points drawn at the current size.
    std::vector<QPointF> points() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<double> values_;
};

}  // namespace plovermarch
