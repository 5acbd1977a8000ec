/*
 * Shows the store's volumes as rows between a header and a history footer, or a notice when there
 * are none. Store signals, accent and palette changes, new measured dates and a new clock all run
 * the same refresh. It keeps the existing rows while the mounts match and rebuilds them otherwise,
 * so rows_ and the store's list line up index by index when the contents are written. Clicks leave
 * through the two callbacks given at construction.
 */
#include "shell/run/VolumeSidebar.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "data/VolumeStore.h"
#include "shell/controls/HairlineRule.h"
#include "shell/controls/PaneText.h"
#include "shell/run/HistoryFooterButton.h"
#include "shell/run/VolumeRow.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/TextColor.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {

std::optional<Timestamp> measuredDate(const MeasuredDates& dates, const VolumeInfo& volume) {
    const auto found = dates.find(volume.mountURL);
    if (found == dates.end()) return std::nullopt;
    return found->second;
}

bool sameMounts(const std::vector<VolumeRow*>& rows, const std::vector<VolumeInfo>& volumes) {
    // This form of std::equal compares the lengths too, so an added or removed volume gives false.
    // Order counts as well: A, B against B, A is no match.
    return std::equal(rows.begin(), rows.end(), volumes.begin(), volumes.end(),
                      [](const VolumeRow* row, const VolumeInfo& volume) {
                          return row->volume().mountURL == volume.mountURL;
                      });
}

}  // namespace

VolumeSidebar::VolumeSidebar(VolumeStore& store, std::function<void()> onOpenHistory,
                             std::function<void(const VolumeInfo&)> onSelectVolume, QWidget* parent)
    : QWidget(parent),
      store_(store),
      onSelectVolume_(std::move(onSelectVolume)),
      now_([] { return std::chrono::system_clock::now(); }) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 1, 0);  // the trailing hairline
    stack->setSpacing(0);
    QFont headerFont = Fonts::system(11, QFont::Bold);
    headerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    header_ = PaneText::line(headerFont, "VOLUMES", this);
    header_->setContentsMargins(18, 14, 18, 8);
    stack->addWidget(header_);
    // The notice and the list have the same stretch and refresh shows just one of them, so the
    // visible one fills the space down to the rule.
    stack->addWidget(makeEmptyState(), 1);
    stack->addWidget(makeList(), 1);
    stack->addWidget(new HairlineRule(Qt::Horizontal, this));
    footer_ = new HistoryFooterButton(this);
    connect(footer_, &QAbstractButton::clicked, this, [onOpenHistory = std::move(onOpenHistory)] {
        onOpenHistory();
    });
    auto* footerPlace = new QVBoxLayout;
    footerPlace->setContentsMargins(10, 8, 10, 8);
    footerPlace->addWidget(footer_);
    stack->addLayout(footerPlace);
    connect(&store_, &VolumeStore::volumesChanged, this, &VolumeSidebar::refresh);
    connect(&store_, &VolumeStore::selectedVolumeChanged, this, &VolumeSidebar::refresh);
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, &VolumeSidebar::refresh);
    // Needs every widget above, because refresh uses their pointers unchecked.
    refresh();
}

QWidget* VolumeSidebar::makeEmptyState() {
    emptyState_ = new QWidget(this);
    auto* column = new QVBoxLayout(emptyState_);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch(1);
    column->addSpacing(24);
    emptyText_ = PaneText::line(PaneText::caption(), "No volumes found", emptyState_);
    emptyText_->setObjectName("noVolumes");
    emptyText_->setAlignment(Qt::AlignHCenter);
    column->addWidget(emptyText_);
    column->addStretch(1);
    return emptyState_;
}

QScrollArea* VolumeSidebar::makeList() {
    list_ = new QScrollArea(this);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setWidgetResizable(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->viewport()->setAutoFillBackground(false);
    auto* rows = new QWidget;
    rowsLayout_ = new QVBoxLayout(rows);
    // Each row is inset 10 at the sides and 1 above and below.
    rowsLayout_->setContentsMargins(10, 1, 10, 1);
    rowsLayout_->setSpacing(2);
    // Keeps the rows at the top; rebuildRows inserts by index and so stays ahead of this stretch.
    rowsLayout_->addStretch(1);
    // setWidget turns on the widget's automatic background fill, so switching it off has to come
    // after this call.
    list_->setWidget(rows);
    // The list lies on the sidebar's own background, not on a fill of the scroll area's.
    rows->setAutoFillBackground(false);
    return list_;
}

void VolumeSidebar::setHistoryActive(bool active) { footer_->setActive(active); }

void VolumeSidebar::setMeasuredDates(MeasuredDates dates) {
    if (dates == measuredDates_) return;
    measuredDates_ = std::move(dates);
    refresh();
}

void VolumeSidebar::setClock(std::function<Timestamp()> now) {
    // Must hold a function, since refresh calls it at once.
    now_ = std::move(now);
    refresh();
}

void VolumeSidebar::rebuildRows() {
    // A rebuild can begin inside a row's own click, when the callback changes the store.
    // deleteLater lets that row finish its signal before it is destroyed.
    for (VolumeRow* row : rows_) row->deleteLater();
    rows_.clear();
    for (std::size_t i = 0; i < store_.volumes().size(); ++i) {
        auto* row = new VolumeRow([this](const VolumeInfo& volume) { onSelectVolume_(volume); });
        // Old rows may still be in the layout here; inserting from index 0 puts the new ones ahead
        // of them in store order. The layout also gives the row its parent.
        rowsLayout_->insertWidget(static_cast<int>(i), row);
        rows_.push_back(row);
    }
}

void VolumeSidebar::refresh() {
    const std::vector<VolumeInfo>& volumes = store_.volumes();
    emptyState_->setVisible(volumes.empty());
    list_->setVisible(!volumes.empty());
    // Must come before the loop below, which indexes rows_ by the position in volumes.
    if (!sameMounts(rows_, volumes)) rebuildRows();
    const auto& selected = store_.selectedVolume();
    // Read once, so all rows measure their age from the same moment.
    const Timestamp now = now_();
    for (std::size_t i = 0; i < volumes.size(); ++i) {
        // Compared by mount alone, so a selected volume whose free space has changed since still
        // highlights its row.
        const bool isSelected = selected && selected->mountURL == volumes[i].mountURL;
        rows_[i]->setContent(volumes[i], isSelected, measuredDate(measuredDates_, volumes[i]), now);
    }
    const Palette palette = Palette::current();
    setTextColor(*header_, palette.textTertiary());
    setTextColor(*emptyText_, palette.textSecondary());
    footer_->refresh();
    update();
}

void VolumeSidebar::paintEvent(QPaintEvent*) {
    const Palette palette = Palette::current();
    QPainter painter(this);
    // The order matters: the shade goes over the background, and the hairline comes last, in the
    // one-pixel column kept free by the layout's right margin. At a width of 240 that is x = 239.
    painter.fillRect(rect(), palette.background());
    painter.fillRect(rect(), palette.shade());
    painter.fillRect(QRect(width() - 1, 0, 1, height()), palette.hairline());
}

void VolumeSidebar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Header, notice and rows hold colours set by the last refresh, so they need a new one here.
    if (event->type() == QEvent::PaletteChange) refresh();
}

}  // namespace plovermarch
