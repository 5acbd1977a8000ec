/*
 * Ties the process's shared objects to one main window and its menus. The constructor applies the
 * stored appearance, builds the window, fills its menu bar and connects the signals; menu actions
 * then call back into this object. The run model and the volume store are reached through window_,
 * so the window must exist before the commands are installed. The Quit command and the closing of
 * the last window meet in quitAfterCancellingRun, which emits quitRequested and leaves the event
 * loop to the receiver.
 */
#include "app/PlovermarchApp.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QSplitter>
#include <QTimer>

#include "app/AboutDialog.h"
#include "app/AppIconController.h"
#include "app/AppearanceCommands.h"
#include "app/BenchmarkCommands.h"
#include "app/DiagnosticLogTail.h"
#include "app/FileManagerReveal.h"
#include "app/UpdateMessageBox.h"
#include "data/DiagnosticLogger.h"
#include "murmurline/FeedbackCommands.h"
#include "shell/model/BenchmarkViewModel.h"
#include "shell/model/CheckForUpdatesViewModel.h"
#include "shell/model/Preferences.h"
#include "shell/model/Updater.h"
#include "shell/theme/AppearanceController.h"
#include "shell/theme/ThemeManager.h"

namespace plovermarch {
namespace {

// A run stops at its next check, at most one sustained segment later; a drive that hangs must
// not keep the application from quitting.
constexpr int cancelWaitMs = 15000;

// The feedback endpoint is a setting of the build (PLOVERMARCH_FEEDBACK_ENDPOINT).
murmurline::FeedbackConfig makeFeedbackConfig(const QColor& accent) {
    return {"plovermarch", QUrl(QStringLiteral(PLOVERMARCH_FEEDBACK_ENDPOINT)), accent,
            &PlovermarchApp::diagnosticLogTail};
}

}  // namespace

// Members are initialised in the order the header declares them, so themeManager_ must stay ahead
// of feedbackConfig_, which reads its accent colour. preferences_ is bound to the object behind
// the services' pointer before the services are moved away.
PlovermarchApp::PlovermarchApp(ContentView::Services services)
    : themeManager_(ThemeManager::shared()),
      preferences_(*services.preferences),
      iconController_(std::make_unique<AppIconController>()),
      feedbackConfig_(makeFeedbackConfig(themeManager_.accentColor())),
      updaterController_(std::make_unique<UpdaterController>(showUpdateMessageBox)) {
    // Before the window exists, so it opens in the chosen appearance.
    applyAppearance(preferences_.appearancePreference());
    // The services are moved from here on; later code has to use preferences_ or the window.
    window_ = std::make_unique<ContentView>(std::move(services));
    installCommands(*window_->menuBar());
    connect(window_.get(), &ContentView::appeared, this, &PlovermarchApp::windowAppeared);
    // Closing the last window quits as the Quit command does: a run going ends first, logged.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] { quitAfterCancellingRun(0); });
}

PlovermarchApp::~PlovermarchApp() {
    // The window goes with the application: that is no request to quit any more.
    disconnect(qApp, &QGuiApplication::lastWindowClosed, this, nullptr);
}

// The order of the calls is the order of the menus: Plovermarch, View, Benchmark, Appearance,
// Help.
void PlovermarchApp::installCommands(QMenuBar& menuBar) {
    addApplicationMenu(menuBar);
    addViewMenu(menuBar);
    QMenu* benchmark = menuBar.addMenu("Benchmark");
    benchmarkCommands_ =
        new BenchmarkCommands(window_->model(), window_->volumeStore(), *benchmark);
    appearanceCommands_ = new AppearanceCommands(preferences_, *menuBar.addMenu("Appearance"));
    connect(appearanceCommands_, &AppearanceCommands::appearanceChosen, this,
            &PlovermarchApp::applyAppearance);
    connect(appearanceCommands_, &AppearanceCommands::iconPreferenceChosen, this,
            [this](IconPreference preference) {
                // applyIcon() takes no argument, so the new preference has to be stored before it.
                iconController_->setPreference(preference);
                iconController_->applyIcon();
            });
    addHelpMenu(menuBar);
}

// Linux has no application menu of its own: the window's first menu stands for it.
void PlovermarchApp::addApplicationMenu(QMenuBar& menuBar) {
    QMenu* menu = menuBar.addMenu("Plovermarch");
    menu->addAction("About Plovermarch", this, &PlovermarchApp::showAbout)->setMenuRole(QAction::AboutRole);
    Updater& updater = updaterController_->updater();
    updatesMenuModel_ = new CheckForUpdatesViewModel(updater, this);
    menu->addAction(new CheckForUpdatesView(*updatesMenuModel_, updater, menu));
    menu->addSeparator();
    QAction* quit = menu->addAction("Quit Plovermarch", this, [this] { quitAfterCancellingRun(0); });
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);
}

void PlovermarchApp::addViewMenu(QMenuBar& menuBar) {
    QMenu* menu = menuBar.addMenu("View");
    // The splitter's first pane is taken to be the sidebar; reordering the panes would make this
    // command hide another one.
    QWidget* sidebar = window_->splitView().widget(0);
    QAction* toggle = menu->addAction("Hide Sidebar");
    toggle->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    connect(toggle, &QAction::triggered, this, [sidebar, toggle] {
        // isHidden() tells whether the pane itself was hidden, whatever the state of its window,
        // unlike isVisible(). The text is set after the switch and so names what the next click
        // does.
        sidebar->setHidden(!sidebar->isHidden());
        toggle->setText(sidebar->isHidden() ? "Show Sidebar" : "Hide Sidebar");
    });
}

void PlovermarchApp::addHelpMenu(QMenuBar& menuBar) {
    QMenu* menu = menuBar.addMenu("Help");
    menu->addAction("Reveal Diagnostic Log in File Manager", this,
                    &PlovermarchApp::revealDiagnosticLog);
    murmurline::FeedbackCommands(feedbackConfig_).install(*menu);
}

// Reached from the constructor, from windowAppeared and from the Appearance menu. The preference
// is set first because the two calls after it take no argument.
void PlovermarchApp::applyAppearance(AppearancePreference preference) {
    AppearanceController& appearance = AppearanceController::shared();
    appearance.setPreference(preference);
    appearance.apply();
    appearance.updateObserver();
}

void PlovermarchApp::windowAppeared() {
    applyAppearance(preferences_.appearancePreference());
    iconController_->start(preferences_.iconPreference());
}

void PlovermarchApp::bringWindowForward() {
    // Changes just two bits of the state, so a maximised window that was minimised comes back
    // maximised.
    window_->setWindowState((window_->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window_->show();
    window_->raise();
    window_->activateWindow();
}

std::optional<QString> PlovermarchApp::diagnosticLogTail() {
    const auto& log = DiagnosticLogger::shared().logURL();
    // The qualified name picks the free function; unqualified, it would find this static member,
    // which takes no path.
    return log ? plovermarch::diagnosticLogTail(*log) : std::nullopt;
}

void PlovermarchApp::revealDiagnosticLog() {
    if (const auto& log = DiagnosticLogger::shared().logURL()) revealInFileManager(*log);
}

void PlovermarchApp::showAbout() { (new AboutDialog(window_.get()))->open(); }

void PlovermarchApp::quitAfterCancellingRun(int exitStatus) {
    BenchmarkViewModel& model = window_->model();
    // Asked once, however many of the ways below come to it.
    auto asked = std::make_shared<bool>(false);
    // The lambda is copied into the connection and the timer, so the flag is shared through a
    // pointer. If the run ends after 3 seconds, the first copy emits, and the timer's copy finds
    // the flag set at 15 seconds and returns.
    const auto quit = [this, exitStatus, asked] {
        if (std::exchange(*asked, true)) return;
        emit quitRequested(exitStatus);
    };
    if (model.state() != BenchmarkViewModel::RunState::running) {
        quit();
        return;
    }
    // Connected before cancel() below, so a state change emitted during that call is not missed.
    // The state is read again because the signal alone does not say that the run has ended.
    connect(&model, &BenchmarkViewModel::stateChanged, this, [&model, quit] {
        if (model.state() != BenchmarkViewModel::RunState::running) quit();
    });
    // With this object as context, the timer's call is dropped if the object is destroyed first.
    QTimer::singleShot(cancelWaitMs, this, quit);
    model.cancel();
}

}  // namespace plovermarch
