#pragma once
// The application: builds the objects the whole process shares in start-up order, opens the one
// main window and installs the menu bar in it. Main thread only; needs a QApplication.

#include <QObject>
#include <memory>
#include <optional>

#include "app/ContentView.h"
#include "murmurline/FeedbackConfig.h"
#include "shell/model/AppearancePreference.h"

class QMenuBar;

namespace plovermarch {

class AppIconController;
class AppearanceCommands;
class BenchmarkCommands;
class CheckForUpdatesViewModel;
class Preferences;
class ThemeManager;
class UpdaterController;

class PlovermarchApp : public QObject {
    Q_OBJECT
public:
    // Start-up: the theme, the stored preferences, the update check, the stored appearance, then
    // the window (shown by the caller).
    explicit PlovermarchApp(ContentView::Services services = ContentView::systemServices());
    ~PlovermarchApp() override;

    ContentView& window() { return *window_; }
    BenchmarkCommands& benchmarkCommands() { return *benchmarkCommands_; }
    AppearanceCommands& appearanceCommands() { return *appearanceCommands_; }
    AppIconController& iconController() { return *iconController_; }
    UpdaterController& updaterController() { return *updaterController_; }
    // What the feedback form gets: made once at start-up with the accent of that moment.
    const murmurline::FeedbackConfig& feedbackConfig() const { return feedbackConfig_; }

    // The end of the current diagnostic log for a feedback report, or none.
    static std::optional<QString> diagnosticLogTail();

public slots:
    // Shows the window in front, also when it was minimised.
    void bringWindowForward();
    // Shows the diagnostic log in the file manager.
    void revealDiagnosticLog();
    // Opens "About Plovermarch" over the window.
    void showAbout();
    // Asks to quit with `exitStatus` at once, or, while a run is going, cancels it and asks
    // once it has ended (or after a bounded wait). The Quit command, the last window closing
    // and the termination signals all come here.
    void quitAfterCancellingRun(int exitStatus);
    // Imposes the appearance on the application and follows the desktop while it is
    // "Match System".
    void applyAppearance(plovermarch::AppearancePreference preference);

signals:
    // The application should end with this status; main() leaves the event loop with it.
    void quitRequested(int exitStatus);

private:
    void installCommands(QMenuBar& menuBar);
    void addApplicationMenu(QMenuBar& menuBar);
    void addViewMenu(QMenuBar& menuBar);
    void addHelpMenu(QMenuBar& menuBar);
    void windowAppeared();

    ThemeManager& themeManager_;
    Preferences& preferences_;
    std::unique_ptr<AppIconController> iconController_;  // started when the window appears
    const murmurline::FeedbackConfig feedbackConfig_;
    std::unique_ptr<UpdaterController> updaterController_;
    CheckForUpdatesViewModel* updatesMenuModel_ = nullptr;
    std::unique_ptr<ContentView> window_;
    BenchmarkCommands* benchmarkCommands_ = nullptr;
    AppearanceCommands* appearanceCommands_ = nullptr;
};

}  // namespace plovermarch
