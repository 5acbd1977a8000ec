/*
 * Creates one tile per spec and places the tiles by hand, row by row, without a layout.
 * heightForWidth() tells the parent how much height a width needs, and resizeEvent() sets the
 * geometry; both rest on columnCount() and rowHeight(), so the space asked for matches the space
 * used.
 */
#include "screens/details/TileGrid.h"

#include <algorithm>

#include "screens/details/MetricTileView.h"

namespace plovermarch {

TileGrid::TileGrid(const std::vector<TileSpec>& specs, QWidget* parent) : QWidget(parent) {
    for (const TileSpec& tileSpec : specs) {
        tiles_.push_back(new MetricTileView(tileSpec, this));
        tiles_.back()->setObjectName(QString::fromStdString(tileSpec.id));
    }
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TileGrid::columnCount(int width) {
    // A row of n tiles has n - 1 gaps; one more gap on the width makes each tile cost 200. So 389
    // holds one column, 390 two and 980 four.
    return std::max(1, (width + spacing) / (minimumTileWidth + spacing));
}

// The tallest tile sets the height of every row, so tiles without a supporting line match the
// others.
int TileGrid::rowHeight() const {
    int height = 0;
    for (const MetricTileView* tile : tiles_) height = std::max(height, tile->sizeHint().height());
    return height;
}

int TileGrid::heightForWidth(int width) const {
    if (tiles_.empty()) return 0;
    const int columns = std::min<int>(columnCount(width), static_cast<int>(tiles_.size()));
    // Rounds up: seven tiles in four columns take (7 + 3) / 4 = 2 rows.
    const int rows = (static_cast<int>(tiles_.size()) + columns - 1) / columns;
    return rows * rowHeight() + (rows - 1) * spacing;
}

QSize TileGrid::sizeHint() const {
    return QSize(minimumTileWidth, heightForWidth(minimumTileWidth));
}

QSize TileGrid::minimumSizeHint() const { return QSize(0, 0); }

void TileGrid::resizeEvent(QResizeEvent*) {
    const int columns = columnCount(width());
    // At 980 wide, four columns get (980 - 30) / 4 = 237 each, and the 2 left over by the division
    // put the grid 1 from the left. Empty columns count too, so a few tiles in a wide grid stand
    // to the left.
    const int tileWidth = std::min(maximumTileWidth, (width() - (columns - 1) * spacing) / columns);
    const int used = columns * tileWidth + (columns - 1) * spacing;
    const int left = (width() - used) / 2;
    const int height = rowHeight();
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        tiles_[i]->setGeometry(left + column * (tileWidth + spacing), row * (height + spacing), tileWidth, height);
    }
}

}  // namespace plovermarch
