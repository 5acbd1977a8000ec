// The run history: the browser with three drives (the network share disconnected), with its
// first row under the pointer, with a record whose speed is absurdly large, the empty browser,
// and one past run opened from it.

#include <chrono>

#include <QCoreApplication>
#include <QEnterEvent>

#include "Snapshot.h"
#include "screens/history/DeviceSection.h"
#include "screens/history/HistoryBrowserView.h"
#include "screens/history/HistoryRunDetail.h"
#include "screens/history/RunRow.h"
#include "screens/shared/HistoryModel.h"
#include "support/SampleResults.h"

namespace plovermarch::snapshots {
namespace {

using namespace std::chrono;

// The sample run finished this long before now, in the given mode.
BenchmarkResult aged(BenchmarkResult run, hours ago, std::optional<std::string> mode = "Quick") {
    run.finishedAt = system_clock::now() - ago;
    run.runMode = std::move(mode);
    return run;
}

History threeDrives() {
    BenchmarkResult faster = aged(nvmeLikeResult(), 26h);
    faster.readThermal->overallMBps = 3700;
    return {
        {"/mnt/nvme",
         {aged(nvmeLikeResult(), 2h), faster, aged(nvmeLikeResult(6), 24h * 9, "Full"),
          aged(nvmeLikeResult(4), 24h * 20), aged(nvmeLikeResult(9), 24h * 40, std::nullopt)}},
        {"/media/tester/KINGSTON",
         {aged(usbStickLikeResult(), 5h), aged(usbStickLikeResult(), 24h * 3)}},
        {"/mnt/backup", {aged(resultWithMissingMeasurements(), 24h * 14)}},
    };
}

VolumeInfo mounted(std::string name, std::string fsType, std::string mountPath) {
    VolumeInfo volume;
    volume.mountURL = std::move(mountPath);
    volume.displayName = std::move(name);
    volume.filesystemType = std::move(fsType);
    return volume;
}

std::unique_ptr<HistoryBrowserView> browserOf(History history) {
    return std::make_unique<HistoryBrowserView>(
        std::move(history),
        std::vector{mounted("Samsung 990 PRO", "ext4", "/mnt/nvme"),
                    mounted("KINGSTON", "vfat", "/media/tester/KINGSTON")},
        [](const BenchmarkResult&) {}, [] {});
}

const Registration browser{"history-browser", QSize(760, 760), [] { return browserOf(threeDrives()); }};
const Registration hovered{"history-browser-first-row-hovered", QSize(760, 420), [] {
    auto view = browserOf(threeDrives());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(view->sections().at(0)->rows().at(0), &enter);
    return view;
}};
const Registration huge{"history-browser-huge-speed", QSize(620, 420), [] {
    History history = threeDrives();
    history.at("/mnt/nvme")[0].readThermal->overallMBps = 1e308;
    return browserOf(std::move(history));
}};
const Registration empty{"history-browser-empty", QSize(760, 520), [] {
    return std::make_unique<HistoryBrowserView>(History{}, std::vector<VolumeInfo>{},
                                                [](const BenchmarkResult&) {}, [] {});
}};
const Registration detail{"history-run-detail", QSize(900, 750), [] {
    const History history = threeDrives();
    const BenchmarkResult picked = history.at("/mnt/nvme")[1];
    return std::make_unique<HistoryRunDetail>(picked, deviceRuns(picked, history), [] {});
}};

}  // namespace
}  // namespace plovermarch::snapshots
