// The main window on a made-up machine of two volumes: A with three kept runs, B with none; at
// its smallest, on a machine whose first volume has a long name, idle and after a failure whose
// sentence holds a word wider than a line; after B was unmounted under its run; and "About
// Plovermarch".

#include <QCoreApplication>
#include <cerrno>

#include "Snapshot.h"
#include "app/AboutDialog.h"
#include "app/AppIconController.h"
#include "app/FakeMachine.h"
#include "engine/RunFailureMessages.h"
#include "support/SampleResults.h"

namespace plovermarch::snapshots {
namespace {

// Lives as long as the snapshot runner: a window reads its volumes and settings from it.
test::FakeMachine& machine() {
    static test::FakeMachine fake;
    if (fake.keptHistory.empty()) {
        for (int days : {0, 3, 9}) {
            BenchmarkResult run = nvmeLikeResult(days);
            run.volumeMountPath = "/mnt/A";
            run.volumeName = "A";
            fake.keptHistory["/mnt/A"].push_back(run);
        }
    }
    return fake;
}

std::unique_ptr<QWidget> window(const char* selectedMount) {
    auto view = std::make_unique<ContentView>(machine().services());
    for (const auto& volume : view->volumeStore().volumes()) {
        if (volume.mountURL == selectedMount) view->selectVolume(volume);
    }
    return view;
}

// Its first volume is labelled with a long name (labels are named as udev escapes them).
struct LongNameMachine : test::FakeMachine {
    LongNameMachine() {
        system.label(QString("Archive of photographs and scans from 2014 to 2024, copied off the old NAS")
                         .replace(" ", "\\x20")
                         .toStdString(),
                     "sdc1");
    }
};

test::FakeMachine& longNameMachine() {
    static LongNameMachine fake;
    return fake;
}

std::unique_ptr<QWidget> longNameWindow(bool failed) {
    auto view = std::make_unique<ContentView>(longNameMachine().services());
    if (failed) {
        view->toggleRun();
        longNameMachine().send(progress::Failed{
            "Plovermarch couldn't create its working folder in /media/backup/"
            "ArchiveOfPhotographsAndScansFrom2014To2024CopiedOffTheOldNASBeforeItsDiskFailed: the volume "
            "is read-only. Mount it with write access, or choose another volume, and try again."});
    }
    return view;
}

// B was unmounted under its run: the selection fell to A, the run's failure stays in view.
std::unique_ptr<QWidget> pulledVolumeWindow() {
    static test::FakeMachine pulled;
    const std::string a = "32 28 8:33 / /mnt/A rw - ext4 /dev/sdc1 rw\n";
    pulled.system.mountTable(a + "33 28 8:49 / /mnt/B rw - ext4 /dev/sdd1 rw\n");
    auto view = std::make_unique<ContentView>(pulled.services());
    for (const auto& volume : view->volumeStore().volumes()) {
        if (volume.mountURL == "/mnt/B") view->selectVolume(volume);
    }
    view->toggleRun();
    pulled.system.mountTable(a);
    view->volumeStore().refresh();
    pulled.send(progress::Failed{ioFailureMessage(ENODEV, "B")});
    return view;
}

const QSize kSmallest(ContentView::minimumWidth, ContentView::minimumHeight);

const Registration longNameIdle{"main-window-long-name-idle", kSmallest, [] { return longNameWindow(false); }};
const Registration longNameFailure{"main-window-long-name-failure", kSmallest, [] { return longNameWindow(true); }};

const Registration about{"about", QSize(), [] {
    QCoreApplication::setApplicationVersion("0.1.0");
    qApp->setProperty("applicationBuild", QStringLiteral("45"));
    static AppIconController icons;
    icons.start(IconPreference::automatic);
    return std::make_unique<AboutDialog>(nullptr);
}};

const Registration results{"main-window-results", QSize(1100, 800), [] { return window("/mnt/A"); }};
const Registration idle{"main-window-idle", QSize(1100, 800), [] { return window("/mnt/B"); }};
const Registration pulledVolume{"main-window-volume-pulled", QSize(1100, 800), [] { return pulledVolumeWindow(); }};

}  // namespace
}  // namespace plovermarch::snapshots
