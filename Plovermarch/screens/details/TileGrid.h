#pragma once
// The metric tiles in as many columns as fit: each column 190 to 280 wide, 10 apart, rows 10
// apart, the grid centred in its width (so tiles reach its edges whenever they fill it). Main
// thread only.

#include <QWidget>
#include <vector>

#include "screens/details/MetricTileContent.h"

namespace plovermarch {

class MetricTileView;

class TileGrid : public QWidget {
public:
    static constexpr int minimumTileWidth = 190;
    static constexpr int maximumTileWidth = 280;
    static constexpr int spacing = 10;

    explicit TileGrid(const std::vector<TileSpec>& specs, QWidget* parent = nullptr);

    const std::vector<MetricTileView*>& tiles() const { return tiles_; }
    // How many columns fit in the width (at least one).
    static int columnCount(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int rowHeight() const;

    std::vector<MetricTileView*> tiles_;
};

}  // namespace plovermarch
