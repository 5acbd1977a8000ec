#include "screens/details/DashboardHeader.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "screens/shared/OneLineLabel.h"
#include "screens/shared/TextStyle.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {
constexpr int gap = 10;
constexpr QMargins capsulePadding(8, 3, 8, 3);

QFont capsuleFont() { return tracked(Fonts::system(11, QFont::DemiBold), 0.5); }
}  // namespace

FileSystemCapsule::FileSystemCapsule(const QString& fsType, QWidget* parent)
    : QWidget(parent), text_(fsType.toUpper()) {
    setFont(capsuleFont());
    setFixedSize(sizeHint());
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, [this] { update(); });
}

int FileSystemCapsule::baseline() const { return capsulePadding.top() + QFontMetrics(font()).ascent(); }

QSize FileSystemCapsule::sizeHint() const {
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text_), metrics.height()).grownBy(capsulePadding);
}

void FileSystemCapsule::paintEvent(QPaintEvent*) {
    const QColor accent = ThemeManager::shared().accentColor();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Palette::withOpacity(accent, 0.15));
    const double radius = height() / 2.0;
    painter.drawRoundedRect(QRectF(rect()), radius, radius);
    painter.setPen(accent);
    painter.drawText(rect().marginsRemoved(capsulePadding), Qt::AlignCenter, text_);
}

DashboardHeader::DashboardHeader(const QString& volumeName, const QString& fsType, QWidget* parent)
    : QWidget(parent),
      name_(new OneLineLabel(Qt::ElideMiddle, 1.0, this)),
      capsule_(new FileSystemCapsule(fsType, this)) {
    name_->setFont(Fonts::system(26, QFont::DemiBold));
    name_->setText(volumeName);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refresh();
}

QSize DashboardHeader::sizeHint() const {
    return QSize(name_->sizeHint().width() + gap + capsule_->width(), name_->sizeHint().height());
}

QSize DashboardHeader::minimumSizeHint() const { return QSize(capsule_->width(), name_->sizeHint().height()); }

void DashboardHeader::resizeEvent(QResizeEvent*) {
    const int nameWidth = std::clamp(width() - gap - capsule_->width(), 0, name_->sizeHint().width());
    name_->setGeometry(0, 0, nameWidth, name_->sizeHint().height());
    // The capsule follows the name as shown, also when the name was cut short.
    const int shownWidth = QFontMetrics(name_->font()).horizontalAdvance(name_->shownText());
    // The label centres its one line; its baseline lies where the font's ascent ends below that.
    const QFontMetrics nameMetrics(name_->font());
    const int nameBaseline = (name_->height() - nameMetrics.height()) / 2 + nameMetrics.ascent();
    capsule_->move(shownWidth + (shownWidth > 0 ? gap : 0), nameBaseline - capsule_->baseline());
}

void DashboardHeader::refresh() { name_->setColor(Palette::current().textPrimary()); }

void DashboardHeader::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

}  // namespace plovermarch
