/*
 * Turns the history and the mounted volumes into a header over either a scrolling list of drive
 * sections or an empty state. That choice is made once, in the constructor, so one of emptyState_
 * and deviceList_ stays null for the life of the view and code that uses them checks for it. The
 * sections receive the selection callback directly, and the view keeps no copy of the history.
 * Call continueFrom() on the new view while the replaced one still exists, because it reads that
 * view's scroll bar.
 */
#include "screens/history/HistoryBrowserView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "screens/history/DeviceSection.h"
#include "screens/history/HairlineBar.h"
#include "screens/shared/HistoryModel.h"
#include "screens/shared/PlainButton.h"
#include "screens/shared/SymbolLabel.h"
#include "screens/shared/TextStyle.h"
#include "shell/theme/Fonts.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {

namespace {

constexpr int explanationWidth = 360;

// The scroll area's content stands on the window background.
class ListContent : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), Palette::current().background());
    }
};

}  // namespace

HistoryBrowserView::HistoryBrowserView(History history, std::vector<VolumeInfo> connectedVolumes,
                                       std::function<void(const BenchmarkResult&)> onSelectRun,
                                       std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), onSelectRun_(std::move(onSelectRun)) {
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    stack->addWidget(makeHeader());
    // Asks for the devices, not for the runs, so the empty state appears exactly when the list
    // would have no section to show.
    if (buildDevices(history, connectedDeviceKeys(connectedVolumes)).empty()) {
        emptyState_ = makeEmptyState();
        stack->addWidget(emptyState_, 1);
    } else {
        deviceList_ = makeDeviceList(history, connectedVolumes);
        stack->addWidget(deviceList_, 1);
    }
    // makeHeader() has to run first, as it creates done_. The callback moves into the connection
    // and lives as long as that does.
    connect(done_, &PlainButton::clicked, this, [onClose = std::move(onClose)] { onClose(); });
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, [this] { refresh(); });
    refresh();
}

QWidget* HistoryBrowserView::makeHeader() {
    auto* bar = new HairlineBar(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(20, 14, 20, 14);
    row->setSpacing(10);
    headerSymbol_ = new SymbolLabel("clock.arrow.circlepath", 15, QSize(15, 15), bar);
    title_ = plainLabel(false, bar);
    title_->setText(QStringLiteral("Run History"));
    title_->setFont(Fonts::system(16, QFont::DemiBold));
    done_ = new PlainButton(bar);
    done_->setText(QStringLiteral("Done"));
    done_->setFont(Fonts::system(13));
    row->addWidget(headerSymbol_, 0, Qt::AlignVCenter);
    row->addWidget(title_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    row->addWidget(done_, 0, Qt::AlignVCenter);
    return bar;
}

QWidget* HistoryBrowserView::makeEmptyState() {
    auto* state = new QWidget(this);
    auto* stack = new QVBoxLayout(state);
    stack->setSpacing(12);
    // This stretch and the equal one at the end share the spare height, which centres the three
    // items vertically.
    stack->addStretch(1);
    emptySymbol_ = new SymbolLabel("clock.badge.questionmark", 32, QSize(32, 32), state);
    emptyTitle_ = plainLabel(false, state);
    emptyTitle_->setText(QStringLiteral("No runs yet"));
    emptyTitle_->setFont(Fonts::system(15, QFont::Medium));
    emptyExplanation_ = plainLabel(true, state);
    emptyExplanation_->setText(QStringLiteral(
        "Benchmark a volume and its results will appear here — including drives you later "
        "disconnect."));
    emptyExplanation_->setFont(Fonts::system(12));
    emptyExplanation_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Centred in the stack it keeps its hinted size, so it is given the wrapped text's.
    emptyExplanation_->setFixedSize(explanationWidth,
                                    emptyExplanation_->heightForWidth(explanationWidth));
    stack->addWidget(emptySymbol_, 0, Qt::AlignHCenter);
    stack->addWidget(emptyTitle_, 0, Qt::AlignHCenter);
    stack->addWidget(emptyExplanation_, 0, Qt::AlignHCenter);
    stack->addStretch(1);
    return state;
}

QScrollArea* HistoryBrowserView::makeDeviceList(const History& history,
                                                const std::vector<VolumeInfo>& connectedVolumes) {
    // Starts without a parent; setWidget() below makes the scroll area its owner. By then the
    // layout and the sections are in place, so the area takes over complete content.
    auto* content = new ListContent;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(20, 20, 20, 20);
    stack->setSpacing(18);
    for (auto& device : buildDevices(history, connectedDeviceKeys(connectedVolumes))) {
        // Each device is moved into its section, while the callback is copied, since later
        // sections need it too.
        stack->addWidget(new DeviceSection(std::move(device), onSelectRun_, content));
    }
    // Takes up the height left by a short list, so that the sections stay at the top and don't
    // spread over the viewport.
    stack->addStretch(1);
    auto* area = new QScrollArea(this);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lets the content follow the viewport's width. With the horizontal bar switched off, the
    // sections have to fit that width, since there is no bar to reach anything beyond it.
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

std::vector<DeviceSection*> HistoryBrowserView::sections() const {
    if (deviceList_ == nullptr) return {};
    // The sections are direct children of the content widget, so the search stops there and
    // doesn't walk through their rows.
    const auto found =
        deviceList_->widget()->findChildren<DeviceSection*>(Qt::FindDirectChildrenOnly);
    return {found.begin(), found.end()};
}

int HistoryBrowserView::scrollPosition() const {
    return deviceList_ ? deviceList_->verticalScrollBar()->value() : 0;
}

void HistoryBrowserView::continueFrom(const HistoryBrowserView& previous) {
    if (deviceList_ == nullptr) return;
    // Only the number is taken over; nothing refers to the previous view after this call.
    carriedScroll_ = previous.scrollPosition();
    QScrollBar* bar = deviceList_->verticalScrollBar();
    // The list gets its height only once laid out; the user's own scrolling ends the carrying.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar] {
        // setValue() clamps to the current range, but carriedScroll_ keeps the full wish. With 300
        // carried over, a range of 0 to 250 gives 250, and when the range grows to 0 to 500 the
        // next call reaches 300.
        if (carriedScroll_) bar->setValue(*carriedScroll_);
    });
    // Qt emits actionTriggered for the user's scrolling but not for setValue(), so the restoring
    // above doesn't end itself. After the reset, later range changes leave the position alone.
    connect(bar, &QScrollBar::actionTriggered, this, [this] { carriedScroll_.reset(); });
    // Covers the case where the range is already large enough and no rangeChanged follows.
    bar->setValue(*carriedScroll_);
}

void HistoryBrowserView::refresh() {
    const Palette colors = Palette::current();
    const QColor accent = ThemeManager::shared().accentColor();
    headerSymbol_->setColor(accent);
    setTextColor(title_, colors.textPrimary());
    done_->setColor(accent);
    // The three empty-state pointers are set together in makeEmptyState() and are null when there
    // is a device list.
    if (emptyState_ != nullptr) {
        emptySymbol_->setColor(colors.textTertiary());
        setTextColor(emptyTitle_, colors.textSecondary());
        setTextColor(emptyExplanation_, colors.textTertiary());
    }
    update();
}

// Recolours the labels and symbols of this view; the sections handle their own palette changes.
void HistoryBrowserView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) refresh();
    QWidget::changeEvent(event);
}

void HistoryBrowserView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Palette::current().background());
}

}  // namespace plovermarch
