/*
 * Draws a whole tile by hand, without child widgets: paintEvent() paints the panel, then
 * paintTexts() places the title, value and supporting rows inside the margins. sizeHint() adds up
 * the same fonts and gaps that paintTexts() steps through, so the two must change together.
 * Colours are looked up at each paint, so a palette or accent change needs no more than update().
 */
#include "screens/details/MetricTileView.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "screens/details/Panel.h"
#include "screens/shared/TextStyle.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {

constexpr QMarginsF contentMargins(14, 14, 14, 12);
constexpr double titleGap = 10;
constexpr double unitGap = 5;
constexpr double subValueGap = 4;
constexpr int valueSize = 28;
constexpr double valueMinimumScale = 0.6;

QFont titleFont() { return tracked(Fonts::system(pixels(10.5), QFont::DemiBold), 0.4); }
QFont badgeFont() { return tracked(Fonts::system(9, QFont::Bold), 0.4); }
QFont valueFont(int size) { return Fonts::monospaced(size, QFont::Bold); }
QFont unitFont() { return Fonts::system(12, QFont::Medium); }
QFont subValueFont() { return Fonts::monospaced(pixels(10.5)); }

const QString badgeText = QStringLiteral("\u201Cfeel\u201D").toUpper();

// The taller of the two fonts counts even on tiles without a badge, so the value rows of
// neighbouring tiles start at the same height.
double titleRowHeight() {
    return std::max(QFontMetricsF(titleFont()).height(), QFontMetricsF(badgeFont()).height());
}

}  // namespace

MetricTileView::MetricTileView(TileSpec tileSpec, QWidget* parent) : QWidget(parent), tileSpec_(std::move(tileSpec)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The accent belongs to the theme manager, so its change comes as a signal. Naming this as the
    // context ends the connection with the tile.
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, [this] { update(); });
}

QColor MetricTileView::valueColor() const {
    return tileSpec_.isLatencyHeadline ? ThemeManager::shared().accentColor() : Palette::current().textPrimary();
}

QColor MetricTileView::borderColor() const {
    return tileSpec_.isLatencyHeadline ? ThemeManager::shared().accentColor() : Palette::current().hairline();
}

// The value row is measured at its full size, not at the fitted one, so the height does not depend
// on the width. An empty supporting line takes its gap away with it.
QSize MetricTileView::sizeHint() const {
    double height = contentMargins.top() + titleRowHeight() + titleGap + QFontMetricsF(valueFont(valueSize)).height();
    if (!tileSpec_.subValue.empty()) height += subValueGap + QFontMetricsF(subValueFont()).height();
    height += contentMargins.bottom();
    return QSize(190, static_cast<int>(std::ceil(height)));
}

// Zero width lets a parent squeeze the tile below its preferred 190; the texts then shrink or
// elide, but the rows keep their height.
QSize MetricTileView::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

// The number gets what the margins, the gap and the unit leave: in a tile 190 wide, 190 - 14 - 14
// - 5 = 157 less the unit's width. Sizes are tried downwards one by one, and the first that fits
// wins.
QFont MetricTileView::fittedValueFont() const {
    const double available = width() - contentMargins.left() - contentMargins.right() - unitGap -
                             QFontMetricsF(unitFont()).horizontalAdvance(textOf(tileSpec_.unit));
    const QString value = textOf(tileSpec_.bigValue);
    // 28 * 0.6 = 16.8 is rounded up to 17, so the loop measures 28 down to 18. Size 17 is returned
    // unmeasured, and paintTexts() elides a number that is still too wide.
    const int smallest = static_cast<int>(std::ceil(valueSize * valueMinimumScale));
    for (int size = valueSize; size > smallest; --size) {
        if (QFontMetricsF(valueFont(size)).horizontalAdvance(value) <= available) return valueFont(size);
    }
    return valueFont(smallest);
}

void MetricTileView::paintTexts(QPainter& painter, const QRectF& content) const {
    const Palette palette = Palette::current();
    const QColor accent = ThemeManager::shared().accentColor();
    // Title row: the title at the leading edge, the badge at the trailing edge, centred on the row.
    const double rowHeight = titleRowHeight();
    const QRectF titleRow(content.left(), content.top(), content.width(), rowHeight);
    // The title may run to the right edge unless the badge is there; then it stops 4 short of it.
    double titleRight = content.right();
    if (tileSpec_.isLatencyHeadline) {
        painter.setFont(badgeFont());
        painter.setPen(accent);
        painter.drawText(titleRow, Qt::AlignRight | Qt::AlignVCenter, badgeText);
        titleRight -= QFontMetricsF(badgeFont()).horizontalAdvance(badgeText) + 4;
    }
    painter.setFont(titleFont());
    painter.setPen(palette.textTertiary());
    const QString title = textOf(tileSpec_.title).toUpper();
    painter.drawText(QRectF(titleRow.left(), titleRow.top(), titleRight - titleRow.left(), rowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(titleFont()).elidedText(title, Qt::ElideRight, titleRight - titleRow.left()));

    // Value row: number and unit on one baseline.
    const double valueTop = titleRow.bottom() + titleGap;
    // The baseline comes from the full-size font, so a shrunken number still stands level with
    // those in the tiles beside it.
    const double baseline = valueTop + QFontMetricsF(valueFont(valueSize)).ascent();
    const QFont value = fittedValueFont();
    const double unitWidth = QFontMetricsF(unitFont()).horizontalAdvance(textOf(tileSpec_.unit));
    const QString number = QFontMetricsF(value).elidedText(textOf(tileSpec_.bigValue), Qt::ElideRight,
                                                           content.width() - unitGap - unitWidth);
    painter.setFont(value);
    painter.setPen(valueColor());
    painter.drawText(QPointF(content.left(), baseline), number);
    painter.setFont(unitFont());
    painter.setPen(palette.textSecondary());
    // The unit follows the number as drawn, shrunken or elided, so the gap between them stays the
    // same.
    painter.drawText(QPointF(content.left() + QFontMetricsF(value).horizontalAdvance(number) + unitGap, baseline),
                     textOf(tileSpec_.unit));

    if (tileSpec_.subValue.empty()) return;
    const double subTop = valueTop + QFontMetricsF(valueFont(valueSize)).height() + subValueGap;
    painter.setFont(subValueFont());
    painter.setPen(palette.textTertiary());
    painter.drawText(QPointF(content.left(), subTop + QFontMetricsF(subValueFont()).ascent()),
                     QFontMetricsF(subValueFont()).elidedText(textOf(tileSpec_.subValue), Qt::ElideRight, content.width()));
}

// The path runs 2 outside the box and the pen is 3 wide, so the ring covers 0.5 to 3.5 beyond the
// edge. Its radius of 10 is the tile's 8 plus that 2, which keeps the two curves parallel. The
// painter belongs to the caller and gets its state back.
void MetricTileView::paintHalo(QPainter& painter, const QRectF& tile) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Palette::withOpacity(ThemeManager::shared().accentColor(), 0.15), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(tile.adjusted(-2, -2, 2, 2), 10, 10);
    painter.restore();
}

void MetricTileView::paintEvent(QPaintEvent*) {
    const Palette palette = Palette::current();
    const QRectF tile(rect());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintPanel(painter, tile, 8, palette.surface(), borderColor(), tileSpec_.isLatencyHeadline ? 1 : 0.5);
    paintTexts(painter, tile.marginsRemoved(contentMargins));
}

void MetricTileView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(event);
}

}  // namespace plovermarch
