/*
 * Lays out a row once and then fills it as often as needed. setContent stores the volume and the
 * highlight first, then sets texts and visibility, and ends in refresh, which takes symbols and
 * colours from that stored state. An accent change therefore needs refresh alone. A click hands
 * the stored volume to the callback given at construction.
 */
#include "shell/run/VolumeRow.h"

#include <QVBoxLayout>

#include "shell/controls/ElidedLabel.h"
#include "shell/controls/FillBar.h"
#include "shell/controls/PaneText.h"
#include "shell/controls/SymbolLabel.h"
#include "shell/run/VolumeRowContent.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/TextColor.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {
constexpr int kSymbolSize = 14;
constexpr int kClockSize = 9;
constexpr int kDetailPixels = 11;  // the detail lines' 10.5, at whole pixels

// Made without a parent: the caller nests it in another layout or sets it on a widget, which then
// owns it.
QHBoxLayout* makeLine(int spacing) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(spacing);
    return line;
}
}  // namespace

VolumeRow::VolumeRow(std::function<void(const VolumeInfo&)> onSelect, QWidget* parent)
    : SidebarButton(parent) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(10, 8, 10, 8);
    stack->setSpacing(6);
    auto* title = makeLine(8);
    symbol_ = new QLabel(this);
    symbol_->setFixedWidth(16);
    symbol_->setAlignment(Qt::AlignCenter);
    name_ = new ElidedLabel(Qt::ElideMiddle, this);
    name_->setFont(Fonts::system(13, QFont::DemiBold));
    title->addWidget(symbol_, 0, Qt::AlignVCenter);
    title->addWidget(name_, 1, Qt::AlignVCenter);
    stack->addLayout(title);
    capacity_ = new FillBar(4, 2, 2, this);
    stack->addWidget(capacity_);
    QFont freeFont = Fonts::monospaced(kDetailPixels);
    freeFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.1);
    freeSpace_ = PaneText::line(freeFont, QString(), this);
    stack->addWidget(freeSpace_);
    stack->addWidget(makeMeasuredLine());
    // volume_ is read at the click, so the callback gets the volume last passed to setContent.
    // onSelect must hold a function, as calling an empty std::function throws.
    connect(this, &QAbstractButton::clicked, this,
            [this, onSelect = std::move(onSelect)] { onSelect(volume_); });
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, &VolumeRow::refresh);
}

// The clock and the text sit in a widget of their own, so one setVisible removes the whole line
// and its spacing.
QWidget* VolumeRow::makeMeasuredLine() {
    measuredLine_ = new QWidget(this);
    auto* line = makeLine(4);
    measuredLine_->setLayout(line);
    clock_ = new QLabel(measuredLine_);
    measured_ = PaneText::line(Fonts::system(kDetailPixels), QString(), measuredLine_);
    line->addWidget(clock_, 0, Qt::AlignVCenter);
    line->addWidget(measured_, 1, Qt::AlignVCenter);
    return measuredLine_;
}

void VolumeRow::setContent(const VolumeInfo& volume, bool selected,
                           const std::optional<Timestamp>& measured, Timestamp now) {
    volume_ = volume;
    setHighlighted(selected);
    name_->setText(QString::fromStdString(volume.displayName));
    // A volume whose space is not known yet shows none rather than a wrong figure.
    capacity_->setVisible(volume.spaceKnown);
    freeSpace_->setVisible(volume.spaceKnown);
    // Set even when the bar is hidden, so no figure from an earlier volume is left behind.
    capacity_->setFraction(usedFraction(volume));
    freeSpace_->setText(QString::fromStdString(freeSpaceText(volume)));
    const auto measuredLine = measuredText(measured, now);
    measuredLine_->setVisible(measuredLine.has_value());
    measured_->setText(QString::fromStdString(measuredLine.value_or("")));
    refresh();
}

void VolumeRow::refresh() {
    const Palette palette = Palette::current();
    showSymbol(*symbol_, volumeSymbolName(volume_),
               isSelected() ? ThemeManager::shared().accentColor() : palette.textSecondary(), kSymbolSize);
    name_->setColor(palette.textPrimary());
    setTextColor(*freeSpace_, palette.textMeta());
    showSymbol(*clock_, "clock", palette.textTertiary(), kClockSize);
    setTextColor(*measured_, palette.textTertiary());
    // Repaints the row's background too: after an accent change the highlight flag is the same, so
    // setHighlighted would not request it.
    update();
}

}  // namespace plovermarch
