#include "support/SampleResults.h"

#include <algorithm>

#include "support/ResultBuilder.h"

namespace plovermarch {

namespace {

using namespace std::chrono;

Timestamp finished(int daysEarlier) {
    return sys_days{2025y / March / 14} + 9h + 26min - days(daysEarlier);
}

std::vector<double> flat(double mbPerSec, int segments) { return std::vector(segments, mbPerSec); }

}  // namespace

BenchmarkResult nvmeLikeResult(int daysEarlier) {
    // Each earlier run a little slower, so trends have something to show.
    const double wear = 1.0 - 0.03 * daysEarlier;
    std::vector<double> write = flat(2900 * wear, 10);
    write.insert(write.end(), 6, 1100 * wear);  // the cache runs out
    return ResultBuilder()
        .volume("Samsung 990 PRO", "/mnt/nvme", "ext4")
        .finishedAt(finished(daysEarlier))
        .interfaceSpeed(InterfaceSpeedSnapshot{"pcie", "PCIe 4.0 ×4 (16 GT/s)", 16, 16, false})
        .profileMBps("seq1m-w-q8", 2950 * wear)
        .profileMBps("seq1m-r-q8", 3400 * wear)
        .profileMBps("seq1m-w-q1", 1900 * wear)
        .profileMBps("seq1m-r-q1", 1700 * wear)
        .profileMBps("rnd4k-w-q32", 820 * wear)
        .profileMBps("rnd4k-r-q32", 900 * wear)
        .profileMBps("rnd4k-w-q1", 160 * wear)
        .profileMBps("rnd4k-r-q1", 70 * wear)
        .profileMBps("mixed-70-30-q32", 760 * wear)
        .writeCurve(write)
        .readCurve(flat(3300 * wear, 16))
        .build();
}

BenchmarkResult usbStickLikeResult(int daysEarlier) {
    return ResultBuilder()
        .volume("KINGSTON", "/media/tester/KINGSTON", "vfat")
        .finishedAt(finished(daysEarlier))
        .interfaceSpeed(InterfaceSpeedSnapshot{"usb", "USB 2.0 (High-Speed, 480 Mbps)", 0.48, 0.48, false})
        .profileMBps("seq1m-w-q8", 14)
        .profileMBps("seq1m-r-q8", 38)
        .profileMBps("seq1m-w-q1", 12)
        .profileMBps("seq1m-r-q1", 35)
        .profileMBps("rnd4k-w-q32", 0.3)
        .profileMBps("rnd4k-r-q32", 5)
        .profileMBps("rnd4k-w-q1", 0.2)
        .profileMBps("rnd4k-r-q1", 3.5)
        .profileMBps("mixed-70-30-q32", 0.9)
        .writeCurve(flat(13, 16))
        .readCurve(flat(37, 16))
        .build();
}

BenchmarkResult resultWithMissingMeasurements() {
    BenchmarkResult result = ResultBuilder()
                                 .volume("Backup Share", "/mnt/backup", "nfs4")
                                 .interfaceSpeed(std::nullopt)
                                 .durabilityNote("Some writes could only be made durable with a "
                                                 "plain flush.")
                                 .withoutSustained()
                                 .build();
    std::erase_if(result.profiles, [](const AggregatedProfile& p) {
        return p.id == "rnd4k-r-q1" || p.id == "mixed-70-30-q32";
    });
    return result;
}

}  // namespace plovermarch
