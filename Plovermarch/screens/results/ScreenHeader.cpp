/*
 * Places two one-line labels by hand, the second from the width and font metrics of the first.
 * Texts and fonts are set once in the constructor, resizeEvent() shares out the width again, and
 * refresh() reapplies the colours after a palette change.
 */
#include "screens/results/ScreenHeader.h"

#include <QEvent>
#include <QFontMetrics>
#include <algorithm>

#include "screens/shared/OneLineLabel.h"
#include "screens/shared/TextStyle.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"

namespace plovermarch {

namespace {
constexpr int gap = 8;

int ascentOf(const QWidget* widget) { return QFontMetrics(widget->font()).ascent(); }
}  // namespace

// Only the file system is upper-cased; the link's label keeps its own case.
QString screenHeaderDescriptor(const BenchmarkResult& result) {
    const QString link = result.interfaceSpeed
                             ? QString::fromStdString(result.interfaceSpeed->label)
                             : QStringLiteral("Unknown interface");
    return QString::fromStdString(result.fsType).toUpper() + QStringLiteral(" · ") + link;
}

ScreenHeader::ScreenHeader(const BenchmarkResult& result, QWidget* parent)
    : QWidget(parent),
      name_(new OneLineLabel(Qt::ElideMiddle, 1.0, this)),
      descriptor_(new OneLineLabel(Qt::ElideRight, 1.0, this)) {
    name_->setFont(Fonts::system(22, QFont::DemiBold));
    name_->setText(QString::fromStdString(result.volumeName));
    descriptor_->setFont(tracked(Fonts::system(12, QFont::Medium), 0.3));
    descriptor_->setText(screenHeaderDescriptor(result));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refresh();
}

QSize ScreenHeader::sizeHint() const {
    return QSize(name_->sizeHint().width() + gap + descriptor_->sizeHint().width(),
                 name_->sizeHint().height());
}

// The zero width lets a layout make the header narrower than its texts, which the labels then
// elide.
QSize ScreenHeader::minimumSizeHint() const { return QSize(0, name_->sizeHint().height()); }

void ScreenHeader::resizeEvent(QResizeEvent*) {
    // Both texts sit on the name's first baseline.
    const int nameWidth = std::min(name_->sizeHint().width(), width());
    name_->setGeometry(0, 0, nameWidth, name_->sizeHint().height());
    // At width 300 a name hint of 120 starts the descriptor at 128 with 172 left. A name hint of
    // 400 takes all 300, and the descriptor's width is held at 0 instead of -8. Ascents of 20 and
    // 11 would put its top at 9, which brings the baselines together.
    descriptor_->setGeometry(nameWidth + gap, ascentOf(name_) - ascentOf(descriptor_),
                             std::max(0, width() - nameWidth - gap),
                             descriptor_->sizeHint().height());
}

void ScreenHeader::refresh() {
    const Palette palette = Palette::current();
    name_->setColor(palette.textPrimary());
    descriptor_->setColor(palette.textTertiary());
}

void ScreenHeader::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace plovermarch
