#include "screens/TileGrid.h"

#include <algorithm>

#include "screens/MetricTileView.h"

namespace plovermarch {

namespace {
// Each tile widget carries room for its halo around the painted tile; the grid keeps that room
// inside its own edges, and the painted tiles keep `spacing` apart.
constexpr int room = MetricTileView::haloRoom;
}  // namespace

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
    return std::max(1, (width + spacing) / (minimumTileWidth + spacing));
}

int TileGrid::rowHeight() const {
    int height = 0;
    for (const MetricTileView* tile : tiles_) height = std::max(height, tile->sizeHint().height() - 2 * room);
    return height;
}

int TileGrid::heightForWidth(int width) const {
    if (tiles_.empty()) return 0;
    const int columns = std::min<int>(columnCount(width - 2 * room), static_cast<int>(tiles_.size()));
    const int rows = (static_cast<int>(tiles_.size()) + columns - 1) / columns;
    return rows * rowHeight() + (rows - 1) * spacing + 2 * room;
}

QSize TileGrid::sizeHint() const {
    return QSize(minimumTileWidth, heightForWidth(minimumTileWidth));
}

QSize TileGrid::minimumSizeHint() const { return QSize(0, 0); }

void TileGrid::resizeEvent(QResizeEvent*) {
    const int usable = width() - 2 * room;
    const int columns = columnCount(usable);
    const int tileWidth = std::min(maximumTileWidth, (usable - (columns - 1) * spacing) / columns);
    const int used = columns * tileWidth + (columns - 1) * spacing;
    const int left = room + (usable - used) / 2;
    const int height = rowHeight();
    for (std::size_t i = 0; i < tiles_.size(); ++i) {
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        tiles_[i]->setGeometry(left + column * (tileWidth + spacing) - room, row * (height + spacing),
                               tileWidth + 2 * room, height + 2 * room);
    }
}

}  // namespace plovermarch
