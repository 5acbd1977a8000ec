#pragma once
// One metric tile of the Details tab: the title in small capitals, the headline number with its
// unit, and the supporting line. The latency headline tile carries the "feel" badge and draws
// its number and border in the accent, and a halo that stands outside the tile's box: the view
// that holds the tiles paints it, behind them, with paintHalo. Main thread only.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QWidget>

#include "screens/details/MetricTileContent.h"

namespace plovermarch {

class MetricTileView : public QWidget {
    Q_OBJECT
public:
    explicit MetricTileView(TileSpec tileSpec, QWidget* parent = nullptr);

    const TileSpec& tileSpec() const { return tileSpec_; }
    // The colours the tile draws with now.
    QColor valueColor() const;
    QColor borderColor() const;
    // The headline number's font at the current width: smaller (to 0.6 of its size) when tight.
    QFont fittedValueFont() const;
    bool hasHalo() const { return tileSpec_.isLatencyHeadline; }
    // The halo around a tile whose box is `tile`, in the painter's coordinates.
    static void paintHalo(QPainter& painter, const QRectF& tile);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void paintTexts(QPainter& painter, const QRectF& content) const;

    TileSpec tileSpec_;
};

}  // namespace plovermarch
