#pragma once
// The benchmark target of a mounted volume: its working folder lies where WorkingFolder.h says.
// A plain value; acquireWorkspace() may be called from any thread.

#include <string>

#include "engine/BenchmarkTarget.h"

namespace plovermarch {

class DirectTarget final : public BenchmarkTarget {
public:
    explicit DirectTarget(std::string volumeMountPath);

    std::string volumeMountPath() const override { return volumeMountPath_; }

    // Creates the working folder (an existing one is reused) and opens it once, without
    // following a link; from then on everything in it is reached through that descriptor. Proves
    // with a one-byte probe file that the volume takes writes, and locks the folder as live.
    // Fails with cannotCreateWorkspace when the folder cannot be made (or another run holds it:
    // EBUSY), and with notWritable when the probe fails or the folder's path is a symlink, not a
    // folder, or lies on another device than the volume; a folder made before the probe failed
    // stays, for the next leftover scan.
    Result<std::shared_ptr<AcquiredWorkspace>, BenchmarkTargetError> acquireWorkspace()
        const override;

private:
    std::string volumeMountPath_;
};

}  // namespace plovermarch
