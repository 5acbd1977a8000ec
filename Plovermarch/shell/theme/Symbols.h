#pragma once
// The named symbols of every screen ("info.circle", "chevron.right", ...), drawn in one colour.
// Each name maps to a freedesktop icon of the installed theme (Adwaita as the fallback theme,
// its symbolic variant) or to a small SVG of our own in the resources; the drawing is tinted in
// the colour the caller gives, like a template image. An unknown name gives a null icon.
// Main thread only (QIcon and the icon theme are GUI objects).

#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <string_view>
#include <vector>

namespace plovermarch::Symbols {

// Every symbol name the table knows, in table order.
std::vector<std::string_view> names();

// The symbol drawn in the colour, at any size; null when the name is unknown or its icon is
// missing from the installed theme.
QIcon icon(std::string_view name, const QColor& color);

// True when the name is in the table and its icon draws.
bool resolves(std::string_view name);

// Paints the symbol into the rectangle (aspect kept, centred) at the painter's pixel ratio.
void paint(QPainter& painter, std::string_view name, const QRectF& rect, const QColor& color);

}  // namespace plovermarch::Symbols
