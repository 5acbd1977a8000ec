#pragma once
// One metric tile of the Details tab: the title in small capitals, the headline number with its
// unit, and the supporting line. The latency headline tile carries the "feel" badge and draws
// its number, border and halo in the accent. The widget keeps room around the tile for the halo
// (haloRoom on every side). Main thread only.

#include <QColor>
#include <QFont>
#include <QWidget>

#include "screens/MetricTileContent.h"

namespace plovermarch {

class MetricTileView : public QWidget {
public:
    static constexpr int haloRoom = 4;

    explicit MetricTileView(TileSpec tileSpec, QWidget* parent = nullptr);

    const TileSpec& tileSpec() const { return tileSpec_; }
    // The colours the tile draws with now.
    QColor valueColor() const;
    QColor borderColor() const;
    // The headline number's font at the current width: smaller (to 0.6 of its size) when tight.
    QFont fittedValueFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF tileRect() const;
    void paintTexts(QPainter& painter, const QRectF& content) const;

    TileSpec tileSpec_;
};

}  // namespace plovermarch
