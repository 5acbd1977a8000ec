#pragma once
// The main window: the volume sidebar beside the detail pane in a split view whose divider is
// kept under "MainSplitView", the toolbar with the budget picker and the run button, and the
// leftover-folder offer. Owns the window's volume store and run model; the detail pane follows
// them and the history route through the rules of ContentViewRules.h. Main thread only.

#include <QMainWindow>
#include <QPointer>
#include <functional>
#include <memory>

#include "app/ContentViewRules.h"
#include "data/VolumeEnumerator.h"
#include "shell/model/RunModelServices.h"

class QSplitter;
class QToolBar;

namespace plovermarch {

class AccentSegmentedPicker;
class BenchmarkViewModel;
class OrphanAlert;
class Preferences;
class RunButton;
class SplitViewAutosave;
class VolumeSidebar;
class VolumeStore;

class ContentView : public QMainWindow {
    Q_OBJECT
public:
    // What the window is made on: the system's volumes, run services and settings in the
    // application; fakes and temp folders in tests.
    struct Services {
        VolumeEnumerator volumes;
        RunModelServices run;
        Preferences* preferences = nullptr;  // must outlive the window
    };
    static Services systemServices();

    static constexpr int minimumWidth = 900;
    static constexpr int minimumHeight = 750;

    explicit ContentView(Services services, QWidget* parent = nullptr);
    ~ContentView() override;

    VolumeStore& volumeStore() { return *volumeStore_; }
    BenchmarkViewModel& model() { return *model_; }
    const HistoryRoute& historyRoute() const { return historyRoute_; }
    DetailPane shownPane() const { return shownKey_ ? shownKey_->pane : DetailPane::idle; }
    // The widget now in the detail column.
    QWidget* detailWidget() const { return detailWidget_; }
    QSplitter& splitView() { return *splitView_; }
    VolumeSidebar& sidebar() { return *sidebar_; }
    QToolBar& toolbar() { return *toolbar_; }
    AccentSegmentedPicker& budgetPicker() { return *budgetPicker_; }
    RunButton& runButton() { return *runButton_; }
    OrphanAlert& orphanAlert() { return *orphanAlert_; }

public slots:
    // Cancels the run going, else runs the selected volume.
    void toggleRun();
    // Opens the history browser, or leaves any history screen.
    void toggleHistory();
    // Makes the volume the selection and leaves any history screen, also for the same volume.
    void selectVolume(const VolumeInfo& volume);
    void setHistoryRoute(HistoryRoute route);

signals:
    // Each time the window comes on screen.
    void appeared();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void selectionChanged();
    void refreshDetail();
    void refreshToolbar();

private:
    // What the detail pane is made from; it is made again only when this changes, so a screen
    // keeps its own state (a results tab) while nothing it shows changed.
    struct PaneKey {
        DetailPane pane = DetailPane::idle;
        bool canRetry = true;  // the failure pane's
        std::optional<VolumeInfo> volume;
        std::optional<std::string> text;
        std::vector<BenchmarkResult> runs;
        History history;                  // the history browser's
        std::vector<VolumeInfo> volumes;  // the history browser's
        bool operator==(const PaneKey&) const = default;
    };

    QWidget* buildSidebarColumn();
    QWidget* buildDetailColumn();
    void buildToolbar();
    void followAccent();
    void refreshColours();
    DetailInputs detailInputs() const;
    PaneKey paneKey(const DetailInputs& inputs) const;
    QWidget* makePane(const PaneKey& key);
    void refreshSidebar();
    QWidget* makeHistoryBrowser(const PaneKey& key);
    QWidget* makeHistoryRunDetail(const BenchmarkResult& run);
    // After the click that asked for it is handled: the new route replaces the view clicked.
    void setHistoryRouteLater(HistoryRoute route);
    void showPane(PaneKey key, QWidget* widget);

    std::unique_ptr<VolumeStore> volumeStore_;
    std::unique_ptr<BenchmarkViewModel> model_;
    HistoryRoute historyRoute_;
    Preferences& preferences_;
    std::optional<std::string> selectedMountPath_;  // of the selection last seen
    bool runVolumeGone_ = false;                    // DetailInputs::runVolumeGone

    QSplitter* splitView_ = nullptr;
    VolumeSidebar* sidebar_ = nullptr;
    QWidget* detailColumn_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    AccentSegmentedPicker* budgetPicker_ = nullptr;
    RunButton* runButton_ = nullptr;
    QWidget* screenToolbarSlot_ = nullptr;  // where the shown screen's own toolbar items go
    SplitViewAutosave* splitAutosave_ = nullptr;
    OrphanAlert* orphanAlert_ = nullptr;
    std::optional<PaneKey> shownKey_;
    QPointer<QWidget> detailWidget_;
    QPointer<QWidget> screenToolbarItems_;
};

}  // namespace plovermarch
