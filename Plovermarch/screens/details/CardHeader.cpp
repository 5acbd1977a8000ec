#include "screens/details/CardHeader.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

namespace {
constexpr int gap = 10;

QFont titleFont() { return Fonts::system(15, QFont::DemiBold); }
QFont subtitleFont() { return Fonts::monospaced(12); }
}  // namespace

CardHeader::CardHeader(const QString& title, std::optional<QString> subtitle, QWidget* parent)
    : QWidget(parent), title_(title), subtitle_(std::move(subtitle)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CardHeader::sizeHint() const {
    const QFontMetrics title(titleFont());
    const int subtitleWidth = subtitle_ ? gap + QFontMetrics(subtitleFont()).horizontalAdvance(*subtitle_) : 0;
    return QSize(title.horizontalAdvance(title_) + subtitleWidth, title.height());
}

QSize CardHeader::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void CardHeader::paintEvent(QPaintEvent*) {
    const Palette palette = Palette::current();
    const QFontMetrics titleMetrics(titleFont());
    const int baseline = titleMetrics.ascent();
    QPainter painter(this);
    painter.setFont(titleFont());
    painter.setPen(palette.textPrimary());
    const QString title = titleMetrics.elidedText(title_, Qt::ElideRight, width());
    painter.drawText(QPoint(0, baseline), title);
    if (!subtitle_) return;
    const int left = titleMetrics.horizontalAdvance(title) + gap;
    const QFontMetrics subtitleMetrics(subtitleFont());
    painter.setFont(subtitleFont());
    painter.setPen(palette.textTertiary());
    painter.drawText(QPoint(left, baseline), subtitleMetrics.elidedText(*subtitle_, Qt::ElideRight, width() - left));
}

void CardHeader::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) update();
    QWidget::changeEvent(event);
}

}  // namespace plovermarch
