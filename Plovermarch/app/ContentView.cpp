/*
 * Joins the sidebar, the toolbar and the detail pane to one volume store and one run model, whose
 * signals end in three refresh methods. For the detail pane, detailInputs() collects the facts,
 * paneKey() turns them into a comparable value, and refreshDetail() builds and swaps in a widget
 * only when that value differs from the shown one. The history route is a further input and is
 * changed through setHistoryRoute(). History panes ask for that change through the event queue,
 * since it deletes the pane that was clicked.
 */
#include "app/ContentView.h"

#include <QHBoxLayout>
#include <QShowEvent>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/BenchmarkCommands.h"
#include "app/OrphanAlert.h"
#include "app/SplitViewAutosave.h"
#include "data/DiagnosticLogger.h"
#include "data/ResultStore.h"
#include "data/VolumeStore.h"
#include "screens/history/HistoryBrowserView.h"
#include "screens/history/HistoryRunDetail.h"
#include "screens/results/ResultsView.h"
#include "screens/shared/HistoryModel.h"
#include "shell/controls/AccentSegmentedPicker.h"
#include "shell/controls/FlatToolbar.h"
#include "shell/controls/HairlineSplitter.h"
#include "shell/controls/RunButton.h"
#include "shell/controls/ToolbarItemsProvider.h"
#include "shell/model/BenchmarkViewModel.h"
#include "shell/model/Preferences.h"
#include "shell/model/SystemRunModelServices.h"
#include "shell/run/FailurePane.h"
#include "shell/run/IdlePane.h"
#include "shell/run/RunProgressView.h"
#include "shell/run/VolumeSidebar.h"
#include "shell/theme/Palette.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {
namespace {

// A volume as the detail pane shows it: without its space readings, which change all the time
// and show nowhere there, so a new reading never rebuilds the pane.
VolumeInfo withoutSpaceReadings(VolumeInfo volume) {
    // Fixed values make two readings of one volume compare equal: with 500 and then 499 bytes
    // free, both copies hold 0 and the pane's key is unchanged.
    volume.totalBytes = 0;
    volume.freeBytes = 0;
    volume.spaceKnown = false;
    return volume;
}

std::optional<VolumeInfo> withoutSpaceReadings(const std::optional<VolumeInfo>& volume) {
    if (!volume) return std::nullopt;
    return withoutSpaceReadings(*volume);
}

constexpr int sidebarMinimumWidth = 220;
constexpr int sidebarIdealWidth = 260;
constexpr int sidebarMaximumWidth = 400;
// The two minimums add up to 720, which fits the window's minimum width of 900.
constexpr int detailMinimumWidth = 500;

}  // namespace

ContentView::Services ContentView::systemServices() {
    return {VolumeEnumerator(),
            systemRunModelServices(ResultStore::shared(), DiagnosticLogger::shared()),
            &Preferences::shared()};
}

// The services are moved out piece by piece, and the preferences pointer is dereferenced, so it
// must not be null.
ContentView::ContentView(Services services, QWidget* parent)
    : QMainWindow(parent),
      volumeStore_(std::make_unique<VolumeStore>(std::move(services.volumes))),
      model_(std::make_unique<BenchmarkViewModel>(std::move(services.run))),
      preferences_(*services.preferences) {
    setWindowTitle("Plovermarch");
    setMinimumSize(minimumWidth, minimumHeight);
    setUnifiedTitleAndToolBarOnMac(true);
    buildToolbar();

    splitView_ = new HairlineSplitter(Qt::Horizontal, this);
    splitView_->setChildrenCollapsible(false);
    splitView_->addWidget(buildSidebarColumn());
    splitView_->addWidget(buildDetailColumn());
    // Index 1 is the detail column: it takes the extra width when the window grows, while the
    // sidebar keeps its own.
    splitView_->setStretchFactor(1, 1);
    // Starts at 260 and 640, which together make the minimum width of 900.
    splitView_->setSizes({sidebarIdealWidth, minimumWidth - sidebarIdealWidth});
    splitAutosave_ = new SplitViewAutosave(*splitView_, preferences_, "MainSplitView");
    setCentralWidget(splitView_);

    // Records the selection the store starts with, so the first selectionChanged() has a true
    // previous path to compare with.
    if (const auto& selected = volumeStore_->selectedVolume()) selectedMountPath_ = selected->mountURL;
    orphanAlert_ = new OrphanAlert(*model_, *this);
    // Setting the window's palette can send it a PaletteChange at once, which runs
    // refreshColours(); the toolbar and the detail column must exist by now.
    followAccent();
    refreshColours();

    // A different selection, however it came about, leaves any history screen.
    connect(volumeStore_.get(), &VolumeStore::selectedVolumeChanged, this,
            &ContentView::selectionChanged);
    // A new run is of the selected volume.
    connect(model_.get(), &BenchmarkViewModel::stateChanged, this, [this] {
        // Connected ahead of refreshDetail() below: slots run in the order of connection, so the
        // pane is worked out with the flag already cleared.
        if (model_->state() == BenchmarkViewModel::RunState::running) runVolumeGone_ = false;
    });
    for (auto changed : {&BenchmarkViewModel::stateChanged, &BenchmarkViewModel::resultsChanged,
                         &BenchmarkViewModel::activeVolumePathChanged,
                         &BenchmarkViewModel::errorMessageChanged}) {
        connect(model_.get(), changed, this, &ContentView::refreshDetail);
    }
    for (auto changed : {&BenchmarkViewModel::stateChanged, &BenchmarkViewModel::budgetChoiceChanged}) {
        connect(model_.get(), changed, this, &ContentView::refreshToolbar);
    }
    connect(volumeStore_.get(), &VolumeStore::selectedVolumeChanged, this,
            &ContentView::refreshToolbar);
    connect(volumeStore_.get(), &VolumeStore::volumesChanged, this, &ContentView::refreshSidebar);
    connect(model_.get(), &BenchmarkViewModel::resultsChanged, this, &ContentView::refreshSidebar);
    // The history browser marks the drives mounted now.
    connect(volumeStore_.get(), &VolumeStore::volumesChanged, this, &ContentView::refreshDetail);
    // The connections report later changes only, so each area is filled once by hand.
    refreshDetail();
    refreshToolbar();
    refreshSidebar();
}

ContentView::~ContentView() {
    // Saved here, while both columns still exist; resizing the window moved the divider too.
    splitAutosave_->save();
}

QWidget* ContentView::buildSidebarColumn() {
    // Made without a parent; the splitter takes ownership when the column is added.
    auto* column = new QWidget;
    column->setMinimumWidth(sidebarMinimumWidth);
    column->setMaximumWidth(sidebarMaximumWidth);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    sidebar_ = new VolumeSidebar(
        *volumeStore_, [this] { toggleHistory(); },
        [this](const VolumeInfo& volume) { selectVolume(volume); });
    layout->addWidget(sidebar_);
    return column;
}

QWidget* ContentView::buildDetailColumn() {
    // Left empty here; showPane() puts the current pane into this column's layout.
    detailColumn_ = new QWidget;
    detailColumn_->setMinimumWidth(detailMinimumWidth);
    // Without this the column would not paint the Window colour that refreshColours() gives it.
    detailColumn_->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(detailColumn_);
    layout->setContentsMargins(0, 0, 0, 0);
    return detailColumn_;
}

void ContentView::buildToolbar() {
    toolbar_ = new FlatToolbar("Toolbar", this);
    addToolBar(toolbar_);
    toolbar_->setObjectName("MainToolbar");
    toolbar_->setMovable(false);
    toolbar_->setFloatable(false);
    // This action is what the main window's context menu offers for hiding the toolbar; disabled,
    // it can't be used for that.
    toolbar_->toggleViewAction()->setEnabled(false);
    toolbar_->setAutoFillBackground(true);

    budgetPicker_ = new AccentSegmentedPicker;
    budgetPicker_->setOptions(std::vector(BenchmarkViewModel::allBudgetChoices.begin(),
                                          BenchmarkViewModel::allBudgetChoices.end()),
                              [](BenchmarkViewModel::BudgetChoice choice) {
                                  return QString::fromStdString(std::string(rawValue(choice)));
                              });
    budgetPicker_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    budgetPicker_->setToolTip("Benchmark depth — Quick (256 MiB) or Full (16 GiB)");
    connect(budgetPicker_, &AccentSegmentedPicker::selectionChanged, this, [this](const QVariant& v) {
        // The choice goes to the model, and the picker is set from there again through
        // budgetChoiceChanged and refreshToolbar().
        model_->setBudgetChoice(v.value<BenchmarkViewModel::BudgetChoice>());
    });
    toolbar_->addWidget(budgetPicker_);
    runButton_ = new RunButton;
    connect(runButton_, &RunButton::clicked, this, &ContentView::toggleRun);
    toolbar_->addWidget(runButton_);

    // The expanding spacer takes the free width and pushes the slot after it to the far end of the
    // toolbar.
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar_->addWidget(spacer);
    // The slot stays in the toolbar for good; showPane() moves each screen's items in and out of
    // it.
    screenToolbarSlot_ = new QWidget;
    auto* slotLayout = new QHBoxLayout(screenToolbarSlot_);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    toolbar_->addWidget(screenToolbarSlot_);
}

void ContentView::refreshToolbar() {
    const bool running = model_->state() == BenchmarkViewModel::RunState::running;
    budgetPicker_->setSelection(QVariant::fromValue(model_->budgetChoice()));
    // The budget is locked while a run is going and opens again with the next state change.
    budgetPicker_->setEnabled(!running);
    runButton_->setRunning(running);
    // A run going can always be cancelled, also with nothing selected.
    runButton_->setEnabled(running || volumeStore_->selectedVolume().has_value());
}

void ContentView::followAccent() {
    auto applyAccent = [this](const QColor& accent) {
        // Starts from the window's current palette, so the roles not set here keep their values.
        QPalette accented = palette();
        accented.setColor(QPalette::Highlight, accent);
        accented.setColor(QPalette::Link, accent);
        setPalette(accented);
    };
    // The signal reports later changes only, so the present accent is applied directly.
    applyAccent(ThemeManager::shared().accentColor());
    connect(&ThemeManager::shared(), &ThemeManager::accentColorChanged, this, applyAccent);
}

// The namespace is spelled out because the member of the same name hides the free function here.
void ContentView::toggleRun() { plovermarch::toggleRun(*model_, *volumeStore_); }

void ContentView::toggleHistory() { setHistoryRoute(toggledHistory(historyRoute_)); }

void ContentView::selectVolume(const VolumeInfo& volume) {
    volumeStore_->setSelectedVolume(volume);
    // Cleared after the store call, because selectionChanged() can run inside it and set the flag.
    // Choosing a volume by hand ends the hold on a pulled volume's run.
    runVolumeGone_ = false;
    // Not left to selectionChanged(), so that history closes even when the same volume is chosen
    // and the store reports no change.
    setHistoryRoute(HistoryRoute::none());
}

// A different selection, however it came about, leaves any history screen. When it came about
// because the run's volume was pulled, that run's progress or failure stays in view.
void ContentView::selectionChanged() {
    const auto& selected = volumeStore_->selectedVolume();
    std::optional<std::string> path;
    if (selected) path = selected->mountURL;
    // An unchanged mount path never sets the flag. The check needs the path of the previous
    // selection, so selectedMountPath_ is updated only after it.
    if (path != selectedMountPath_ &&
        runVolumeWasPulled(selectedMountPath_, model_->activeVolumePath(), model_->state(),
                           volumeStore_->volumes())) {
        runVolumeGone_ = true;
    }
    selectedMountPath_ = std::move(path);
    setHistoryRoute(HistoryRoute::none());
}

void ContentView::setHistoryRoute(HistoryRoute route) {
    // Stored before the refresh, because detailInputs() and paneKey() read the route from this
    // field.
    historyRoute_ = std::move(route);
    sidebar_->setHistoryActive(historyRoute_.isActive());
    refreshDetail();
}

void ContentView::refreshSidebar() {
    sidebar_->setMeasuredDates(measuredDates(volumeStore_->volumes(), model_->results()));
}

void ContentView::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Spontaneous show events come from the window system, such as on restoring a minimised
    // window; they start no new scan.
    if (event->spontaneous()) return;
    model_->scanForOrphans();
    emit appeared();
}

void ContentView::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // refreshColours() sets palettes on the two child areas, not on the window, so it doesn't
    // bring this event back.
    if (event->type() == QEvent::PaletteChange) refreshColours();
}

// The toolbar and the detail column stand on the appearance's own colours.
void ContentView::refreshColours() {
    const Palette colors = Palette::current();
    // The cast gives both entries one pointer type, which the braced list needs.
    for (QWidget* area : {static_cast<QWidget*>(toolbar_), detailColumn_}) {
        QPalette p = area->palette();
        p.setColor(QPalette::Window, area == toolbar_ ? colors.background() : colors.surface());
        area->setPalette(p);
    }
}

DetailInputs ContentView::detailInputs() const {
    const auto& selected = volumeStore_->selectedVolume();
    DetailInputs inputs;
    inputs.route = historyRoute_.kind;
    inputs.state = model_->state();
    inputs.activeVolumePath = model_->activeVolumePath();
    if (selected) inputs.selectedMountPath = selected->mountURL;
    // A null pointer stands for no selection.
    inputs.selectedHasResult = model_->latestResult(selected ? &*selected : nullptr).has_value();
    inputs.runVolumeGone = runVolumeGone_;
    return inputs;
}

void ContentView::refreshDetail() {
    PaneKey key = paneKey(detailInputs());
    // shownKey_ is empty at first, so the first call builds a pane. When several signals follow
    // one change, those that find the key unaltered stop here.
    if (key == shownKey_) return;
    // Built while the old pane still exists, because makeHistoryBrowser() takes over the position
    // of a browser already shown.
    QWidget* pane = makePane(key);
    showPane(std::move(key), pane);
}

// Fields a pane doesn't use keep their defaults, so changes there can't cause a rebuild. Whatever
// a pane is built from has to be in the key, or it will go on showing old data.
ContentView::PaneKey ContentView::paneKey(const DetailInputs& inputs) const {
    PaneKey key;
    key.pane = detailPane(inputs);
    const auto& selected = volumeStore_->selectedVolume();
    switch (key.pane) {
        case DetailPane::results:
            key.volume = withoutSpaceReadings(selected);
            key.runs = model_->history(selected ? &*selected : nullptr);
            break;
        case DetailPane::idle:
            key.volume = withoutSpaceReadings(selected);
            key.text = idleNote(inputs);
            break;
        case DetailPane::failure:
            key.text = failureMessage(model_->errorMessage());
            key.canRetry = failureCanRetry(inputs);
            break;
        case DetailPane::historyRun: {
            // The run and what its results screen compares it with: later runs change nothing.
            const BenchmarkResult& run = *historyRoute_.run;
            key.runs = earlierRuns(run, deviceRuns(run, model_->results()));
            // The run itself goes in front, where makePane() looks for it: with two earlier runs
            // the list holds three entries.
            key.runs.insert(key.runs.begin(), run);
            break;
        }
        case DetailPane::historyBrowser:
            key.history = model_->results();
            for (const VolumeInfo& volume : volumeStore_->volumes()) {
                key.volumes.push_back(withoutSpaceReadings(volume));
            }
            break;
        // RunProgressView is given the model itself, so the key needs no more than the pane's kind
        // and the widget stays in place during the run.
        case DetailPane::progress: break;
    }
    return key;
}

QWidget* ContentView::makePane(const PaneKey& key) {
    switch (key.pane) {
        case DetailPane::progress: return new RunProgressView(*model_);
        case DetailPane::failure:
            // The failed run's volume is the selected one, so it can always be run again.
            return new FailurePane(*key.text, key.canRetry, [this] { toggleRun(); });
        // front() needs a list that isn't empty. The first run is the one shown, and the whole
        // list goes along with it.
        case DetailPane::results: return new ResultsView(key.runs.front(), key.runs);
        case DetailPane::idle: return new IdlePane(key.volume, key.text, preferences_);
        case DetailPane::historyBrowser: return makeHistoryBrowser(key);
        case DetailPane::historyRun: return makeHistoryRunDetail(key.runs.front());
    }
    // Without a matching case there is no widget; showPane() accepts null and leaves the column
    // empty.
    return nullptr;
}

void ContentView::setHistoryRouteLater(HistoryRoute route) {
    // The route is carried by value, so it doesn't depend on the pane that asked. With the window
    // as context, Qt drops the call if the window is destroyed first.
    QMetaObject::invokeMethod(
        this, [this, route = std::move(route)] { setHistoryRoute(route); }, Qt::QueuedConnection);
}

QWidget* ContentView::makeHistoryBrowser(const PaneKey& key) {
    auto* browser = new HistoryBrowserView(
        key.history, key.volumes,
        [this](const BenchmarkResult& run) { setHistoryRouteLater(HistoryRoute::showing(run)); },
        [this] { setHistoryRouteLater(HistoryRoute::none()); });
    // Rebuilt while open, it stays where the user was; opened anew, it starts at the top.
    if (auto* shown = qobject_cast<HistoryBrowserView*>(detailWidget_)) browser->continueFrom(*shown);
    return browser;
}

QWidget* ContentView::makeHistoryRunDetail(const BenchmarkResult& run) {
    // The device's runs are gathered when the pane is built; later runs don't alter the key, so an
    // open pane isn't rebuilt for them.
    return new HistoryRunDetail(run, deviceRuns(run, model_->results()),
                                [this] { setHistoryRouteLater(HistoryRoute::browser()); });
}

void ContentView::showPane(PaneKey key, QWidget* widget) {
    if (screenToolbarItems_) {
        screenToolbarSlot_->layout()->removeWidget(screenToolbarItems_);
        screenToolbarItems_->hide();
        // Given back to the old pane as a child, so the delete below takes the items with it; left
        // in the slot, they would outlive their pane.
        screenToolbarItems_->setParent(detailWidget_);
    }
    // Deletes at once, and does nothing when no pane is shown yet. The guarded pointers to the
    // pane and its toolbar items become null by themselves.
    delete detailWidget_;
    shownKey_ = std::move(key);
    detailWidget_ = widget;
    if (widget == nullptr) return;
    detailColumn_->layout()->addWidget(widget);
    // Offering toolbar items is optional: a pane that doesn't implement the interface leaves the
    // slot empty, as does one that returns null.
    if (auto* provider = dynamic_cast<ToolbarItemsProvider*>(widget)) {
        screenToolbarItems_ = provider->toolbarItems();
        if (screenToolbarItems_) {
            screenToolbarSlot_->layout()->addWidget(screenToolbarItems_);
            screenToolbarItems_->show();
        }
    }
}

}  // namespace plovermarch
