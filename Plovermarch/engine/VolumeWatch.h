#pragma once
// Fails the run with ENODEV once the mount path no longer leads to the device the working
// folder lies on: the volume was unmounted (also lazily, which leaves the run's open files
// working on a volume nobody can reach) or another volume was mounted in its place; and with
// EROFS once the mount table shows the volume read-only (remounted so, or its file system
// stopped writing after an error), which a read pass alone would never notice. Checks on a
// thread of its own, once per interval, for as long as the object lives.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/PeriodicThread.h"
#include "engine/RunControl.h"

namespace plovermarch {

// Why a run on the volume at `mountPath`, whose working folder lies on `device`, cannot go on:
// ENODEV or EROFS as above; none while it can.
std::optional<int> volumeFailure(const std::string& mountPath, std::uint64_t device);

class VolumeWatch {
public:
    static constexpr std::chrono::milliseconds interval{250};

    // REQUIRES: control outlives the watch.
    VolumeWatch(std::string mountPath, std::uint64_t device, RunControl& control);

private:
    PeriodicThread thread_;
};

}  // namespace plovermarch
