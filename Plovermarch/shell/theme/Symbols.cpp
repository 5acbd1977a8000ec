/*
 * Looks a symbol name up in a fixed table, loads the drawing from our resources or the icon theme,
 * and wraps it in an icon engine that recolours it each time it is rendered. The first lookup also
 * registers the resources and sets up the theme folders, so every path to a drawing goes through
 * sourceIcon(). Painting and icon() share the same engine, and so the same tint.
 */
#include "shell/theme/Symbols.h"

#include <QIconEngine>
#include <QStandardPaths>
#include <algorithm>
#include <array>
#include <utility>

// Resources of a static library are registered by hand, from the global namespace.
static void registerSymbolResources() { Q_INIT_RESOURCE(symbols); }

namespace plovermarch::Symbols {
namespace {

struct Entry {
    std::string_view name;
    // A freedesktop icon name, or a resource path of our own (":/...").
    std::string_view source;
};

// Names must stay unique, since the search stops at the first match and a repeated name would hide
// the later entry. Sources may repeat, as the two exclamationmark.triangle names show.
constexpr auto table = std::to_array<Entry>({
    {"arrow.down", ":/symbols/arrow.down.svg"},
    {"arrow.down.right", ":/symbols/arrow.down.right.svg"},
    {"arrow.right", ":/symbols/arrow.right.svg"},
    {"arrow.up", ":/symbols/arrow.up.svg"},
    {"arrow.up.right", ":/symbols/arrow.up.right.svg"},
    {"camera", "camera-photo-symbolic"},
    {"checkmark", "object-select-symbolic"},
    {"checkmark.circle", ":/symbols/checkmark.circle.svg"},
    {"checkmark.circle.fill", ":/symbols/checkmark.circle.fill.svg"},
    {"checkmark.seal", ":/symbols/checkmark.seal.svg"},
    {"chevron.left", "go-previous-symbolic"},
    {"chevron.right", "go-next-symbolic"},
    {"clock", ":/symbols/clock.svg"},
    {"clock.arrow.circlepath", "document-open-recent-symbolic"},
    {"clock.badge.questionmark", ":/symbols/clock.badge.questionmark.svg"},
    {"curlybraces", ":/symbols/curlybraces.svg"},
    {"cylinder.split.1x2", ":/symbols/cylinder.split.1x2.svg"},
    {"doc.on.doc", "edit-copy-symbolic"},
    {"doc.text", "text-x-generic-symbolic"},
    {"exclamationmark.triangle", "dialog-warning-symbolic"},
    {"exclamationmark.triangle.fill", "dialog-warning-symbolic"},
    {"externaldrive", "drive-removable-media-symbolic"},
    {"externaldrive.badge.questionmark", ":/symbols/externaldrive.badge.questionmark.svg"},
    {"externaldrive.connected.to.line.below", "network-server-symbolic"},
    {"film", "video-x-generic-symbolic"},
    {"function", ":/symbols/function.svg"},
    {"hammer", ":/symbols/hammer.svg"},
    {"info.circle", ":/symbols/info.circle.svg"},
    {"internaldrive", "drive-harddisk-symbolic"},
    {"link", ":/symbols/link.svg"},
    {"photo", "image-x-generic-symbolic"},
    {"play.fill", "media-playback-start-symbolic"},
    {"record.circle", "media-record-symbolic"},
    {"shippingbox", "package-x-generic-symbolic"},
    {"slider.horizontal.3", ":/symbols/slider.horizontal.3.svg"},
    {"speedometer", ":/symbols/speedometer.svg"},
    {"square.and.arrow.down", "document-save-symbolic"},
    {"square.and.arrow.up", "document-send-symbolic"},
    {"square.and.pencil", "document-edit-symbolic"},
    {"stop.fill", "media-playback-stop-symbolic"},
    {"waveform", ":/symbols/waveform.svg"},
    {"xmark", "window-close-symbolic"},
});

// Without a desktop's platform theme (offscreen, a bare window manager) Qt knows neither a theme
// nor where themes live: look in the system's data folders, and fall back to Adwaita.
void useInstalledIconThemes() {
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& folder :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                   QStandardPaths::LocateDirectory)) {
        // Folders are appended and duplicates skipped, so the paths Qt already had keep their
        // priority.
        if (!paths.contains(folder)) {
            paths.append(folder);
        }
    }
    QIcon::setThemeSearchPaths(paths);
    // A theme name set by the desktop is left alone; only an empty one is replaced. The fallback
    // theme below is set in either case.
    if (QIcon::themeName().isEmpty()) {
        QIcon::setThemeName(QStringLiteral("hicolor"));
    }
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

// The symbol's own drawing in the theme's colours.
QIcon sourceIcon(std::string_view name) {
    // A function-local static runs this setup once, at the first lookup and before any icon is
    // loaded. Both halves are needed by then: the ":/" paths cannot be found until the resources
    // are registered, and fromTheme() depends on the search paths.
    static const bool ready = [] {
        registerSymbolResources();
        useInstalledIconThemes();
        return true;
    }();
    (void)ready;
    const auto entry = std::find_if(table.begin(), table.end(), [&](const Entry& e) { return e.name == name; });
    if (entry == table.end()) {
        return {};
    }
    const QString source = QString::fromUtf8(entry->source.data(), static_cast<qsizetype>(entry->source.size()));
    // The leading colon alone decides the kind of source, so a theme icon name must never begin
    // with one.
    return source.startsWith(QLatin1Char(':')) ? QIcon(source) : QIcon::fromTheme(source);
}

QPixmap tinted(QPixmap pixmap, const QColor& color) {
    QPainter painter(&pixmap);
    // SourceIn keeps the drawing's coverage and takes only the colour from the fill, multiplying
    // the two alphas: a pixel at 0.5 filled with a colour at 0.4 ends at 0.2. The original hues
    // are lost, so only the shape of a source matters.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    return pixmap;
}

// Draws the source in one colour at whatever size and pixel ratio is asked for.
class TintedIconEngine : public QIconEngine {
public:
    TintedIconEngine(QIcon source, QColor color) : source_(std::move(source)), color_(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        // The device's pixel ratio is passed on so that the symbol is rendered sharply on a scaled
        // screen; a painter with no device counts as ratio 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, ratio));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QColor color = color_;
        // An opaque colour is drawn at alpha 0.4 when disabled. The source is asked for its Normal
        // mode in all cases, so that Qt's own disabled effect is not added to this fading. The
        // other modes look the same as normal.
        if (mode == QIcon::Disabled) {
            color.setAlphaF(color.alphaF() * 0.4f);
        }
        return tinted(source_.pixmap(size, scale, QIcon::Normal, state), color);
    }
    // QIcon calls this when a shared icon has to be detached, and the caller owns the new engine.
    // Copying source_ is cheap because QIcon shares its data.
    QIconEngine* clone() const override { return new TintedIconEngine(source_, color_); }

private:
    QIcon source_;
    QColor color_;
};

}  // namespace

// The views point at string literals in the table, so they stay valid for the whole run of the
// program.
std::vector<std::string_view> names() {
    std::vector<std::string_view> all;
    for (const Entry& entry : table) {
        all.push_back(entry.name);
    }
    return all;
}

QIcon icon(std::string_view name, const QColor& color) {
    QIcon source = sourceIcon(name);
    if (source.isNull()) {
        // A string_view need not end in a null character, so the length is passed along with the
        // pointer. A name missing from the table and a theme icon that is not installed both end
        // here.
        qWarning("no symbol named %.*s", static_cast<int>(name.size()), name.data());
        return {};
    }
    // The QIcon takes ownership of the engine and deletes it.
    return QIcon(new TintedIconEngine(std::move(source), color));
}

bool resolves(std::string_view name) {
    const QIcon source = sourceIcon(name);
    // An icon made from a file name loads its file on demand, so being non-null does not prove
    // that it draws; rendering it at 16 by 16 does. Going straight to sourceIcon() also avoids the
    // warning that icon() logs.
    return !source.isNull() && !source.pixmap(QSize(16, 16)).isNull();
}

void paint(QPainter& painter, std::string_view name, const QRectF& rect, const QColor& color) {
    const QIcon symbol = icon(name, color);
    if (symbol.isNull()) {
        return;
    }
    // The symbol is fitted to the shorter side and cut to whole units: a rectangle of 20 by 15.8
    // asks for 15 by 15.
    const int side = static_cast<int>(std::min(rect.width(), rect.height()));
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QPixmap pixmap = symbol.pixmap(QSize(side, side), ratio);
    // The pixmap is measured again because an icon may come back smaller than asked for. Dividing
    // by its own ratio turns pixels into painter units, so 32 pixels at ratio 2 cover 16 units,
    // and half of that is taken from the centre to place the corner.
    const QSizeF drawn = QSizeF(pixmap.size()) / pixmap.devicePixelRatioF();
    painter.drawPixmap(QRectF(rect.center() - QPointF(drawn.width(), drawn.height()) / 2, drawn), pixmap,
                       QRectF(pixmap.rect()));
}

}  // namespace plovermarch::Symbols
