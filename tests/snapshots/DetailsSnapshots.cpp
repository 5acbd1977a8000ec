// The Details tab for a run with a write cliff, one whose read falls in steps, and one without
// sustained passes, as wide as the detail pane at the window's minimum size and much wider.

#include <cmath>

#include "Snapshot.h"
#include "screens/details/ResultsDashboard.h"
#include "support/ResultBuilder.h"

namespace plovermarch::snapshots {
namespace {

// The detail pane beside the sidebar's ideal width in the smallest window, the smallest pane
// the window allows, one whose column is exactly three tiles wide (590 and the insets), and a
// wide one (past the column's 980).
constexpr int minimumWindowPane = 900 - 260;
constexpr int smallestPane = 500;
constexpr int threeTilePane = 3 * 190 + 2 * 10 + 2 * 24;
constexpr int widePane = 1400;
constexpr int tall = 1500;

std::vector<double> wobbly(double from, double to, int count) {
    std::vector<double> curve;
    for (int i = 0; i < count; ++i) curve.push_back(from + (to - from) * i / count + 25 * std::sin(i * 0.9));
    return curve;
}

std::vector<double> join(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A fast drive whose write cache runs out at segment 40, on a link that trained down, whose
// writes could only be flushed with fdatasync.
BenchmarkResult cliffRun() {
    InterfaceSpeedSnapshot link{"usb", "USB 3.2 Gen 2 (SuperSpeed+, 10 Gbps)", 5, 10, true};
    return ResultBuilder()
        .volume("Samsung T7 Shield — Project Archive 2025", "/media/tester/T7", "exfat")
        .interfaceSpeed(link)
        .durabilityNote("Some writes could only be made durable with fdatasync; write timings may be optimistic.")
        .writeCurve(join(wobbly(1900, 1880, 40), wobbly(620, 600, 80)))
        .readCurve(wobbly(2050, 2030, 60))
        .build();
}

// A drive that slows down in steps as it heats up; the record says the cache was contaminated.
BenchmarkResult staircaseRun() {
    std::vector<double> read;
    for (double step : {2400.0, 2000.0, 1600.0, 1200.0}) read = join(read, wobbly(step, step, 15));
    return ResultBuilder()
        .interfaceSpeed(InterfaceSpeedSnapshot{"pcie", "PCIe 4.0 ×4 (16 GT/s)", 16, 16, false})
        .cacheContaminationWarning(true)
        .writeCurve(wobbly(2600, 2580, 60))
        .readCurve(read)
        .build();
}

BenchmarkResult withoutSustainedRun() {
    BenchmarkResult result =
        ResultBuilder().volume("Root", "/", "ext4").interfaceSpeed(std::nullopt).withoutSustained().build();
    result.iterations = 1;
    return result;
}

void registerWidths(const std::string& name, BenchmarkResult (*run)()) {
    for (const auto& [suffix, width] : {std::pair{"-narrow", minimumWindowPane}, std::pair{"-wide", widePane}}) {
        Registration(name + suffix, QSize(width, tall), [run] { return std::make_unique<ResultsDashboard>(run()); });
    }
}

const bool registered = [] {
    registerWidths("details-cliff", cliffRun);
    registerWidths("details-staircase", staircaseRun);
    registerWidths("details-without-sustained", withoutSustainedRun);
    Registration("details-cliff-smallest-pane", QSize(smallestPane, tall),
                 [] { return std::make_unique<ResultsDashboard>(cliffRun()); });
    Registration("details-cliff-590-column", QSize(threeTilePane, tall),
                 [] { return std::make_unique<ResultsDashboard>(cliffRun()); });
    return true;
}();

}  // namespace
}  // namespace plovermarch::snapshots
