/*
 * Places a symbol beside a wrapping text and paints a rounded panel behind both. lookOf() turns
 * the kind and the current palette into four colours: refresh() pushes two of them into the child
 * widgets, and paintEvent() looks up the other two afresh at each paint. A palette change runs
 * refresh(), so the children and the panel stay on the same appearance.
 */
#include "screens/details/WarningBox.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include "screens/details/Panel.h"
#include "screens/details/WarningColors.h"
#include "screens/shared/SymbolLabel.h"
#include "screens/shared/TextStyle.h"
#include "shell/controls/ParagraphLabel.h"
#include "shell/theme/Color.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

namespace {

struct KindLook {
    QColor symbol, text, fill, outline;
};

KindLook lookOf(WarningKind kind, const Palette& palette) {
    if (kind == WarningKind::warn) {
        const QColor orange = warningOrange();
        // Only the text colour depends on the appearance here. Symbol, fill and outline come from
        // the same orange, the last two at opacity 0.1 and 0.3.
        return {orange, warningTextColor(palette, Color::fromHex("#FFD180")), Palette::withOpacity(orange, 0.1),
                Palette::withOpacity(orange, 0.3)};
    }
    return {palette.textTertiary(), palette.textSecondary(), palette.tint(0.04), palette.hairline()};
}

}  // namespace

WarningBox::WarningBox(WarningKind kind, const QString& text, QWidget* parent)
    : QWidget(parent),
      kind_(kind),
      symbol_(new SymbolLabel(kind == WarningKind::warn ? "exclamationmark.triangle.fill" : "info.circle",
                              13, QSize(14, 16), this)),
      text_(wrappingText(1, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(9);
    text_->setFont(Fonts::system(pixels(12.5)));
    text_->setText(text);
    row->addWidget(symbol_, 0, Qt::AlignTop);
    // Stretch 1 against the symbol's 0 hands the spare width to the text, which then wraps onto
    // fewer lines.
    row->addWidget(text_, 1, Qt::AlignTop);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    refresh();
}

void WarningBox::refresh() {
    const KindLook look = lookOf(kind_, Palette::current());
    symbol_->setColor(look.symbol);
    setTextColor(text_, look.text);
    update();
}

void WarningBox::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

void WarningBox::paintEvent(QPaintEvent*) {
    const KindLook look = lookOf(kind_, Palette::current());
    QPainter painter(this);
    paintPanel(painter, QRectF(rect()), 8, look.fill, look.outline, 0.5);
}

}  // namespace plovermarch
