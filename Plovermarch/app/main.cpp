// The plovermarch executable: one window, no arguments read.

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/DisplayCheck.h"
#include "app/PlovermarchApp.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "data/DataFolder.h"
#include "data/DiagnosticLogger.h"
#include "data/ResultStore.h"

namespace {

using namespace std::chrono_literals;

// A save queued by a run that completed just before quitting still reaches the disk.
void drainQueuedWrites() {
    (void)plovermarch::ResultStore::shared().drain(5s);
    (void)plovermarch::DiagnosticLogger::shared().drain(2s);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace plovermarch;
    // Before any thread exists, so that every thread leaves the signals to it.
    const auto termination = TerminationSignals::start();
    if (auto sentence = missingDisplaySentence(&processEnvironment, argc > 0 ? argv[0] : "plovermarch")) {
        std::fprintf(stderr, "%s\n", sentence->c_str());
        return 1;
    }
    QApplication application(argc, argv);
    QApplication::setOrganizationName("Plovermarch");
    QApplication::setApplicationName("Plovermarch");
    QApplication::setDesktopFileName("plovermarch");
    QApplication::setApplicationVersion(PLOVERMARCH_VERSION);
    application.setProperty("applicationBuild", QStringLiteral(PLOVERMARCH_BUILD));

    std::unique_ptr<SingleInstance> instance;
    if (const auto folder = defaultDataFolder()) {
        instance = SingleInstance::claim(*folder);
        if (!instance) {
            std::fprintf(stderr, "Plovermarch is already running; its window was brought forward.\n");
            return 0;
        }
    }
    auto app = std::make_unique<PlovermarchApp>();
    if (instance) {
        QObject::connect(instance.get(), &SingleInstance::activationRequested, app.get(),
                         &PlovermarchApp::bringWindowForward);
    }
    QObject::connect(app.get(), &PlovermarchApp::quitRequested, &application,
                     &QCoreApplication::exit);
    if (termination) termination->attach(*app);
    app->window().show();
    const int status = QApplication::exec();
    if (termination) termination->detach();
    // The window goes first: a run still going is cancelled and cleans up its working folder.
    app.reset();
    drainQueuedWrites();
    return status;
}
