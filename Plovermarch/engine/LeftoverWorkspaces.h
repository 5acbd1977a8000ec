#pragma once
// Working folders left behind by runs that never ended (the process quit or died mid-run).
// A folder whose live lock is held by a running run (of any process) is never reported or
// removed; a symlink or a plain file at the folder's path is never followed. Both calls block on
// the file system; run them off the main thread.

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "data/VolumeInfo.h"

namespace plovermarch {

// The working folders that exist on the given volumes, in volume order. Changes nothing.
std::vector<std::filesystem::path> findLeftoverWorkspaces(const std::vector<VolumeInfo>& volumes);

struct LeftoverRemoval {
    std::vector<std::filesystem::path> removed;
    std::vector<std::pair<std::filesystem::path, std::error_code>> failed;
};

// Removes each folder with everything in it. A folder that is gone already counts as removed; a
// live folder fails with EBUSY, a symlink or non-folder with ENOTDIR, and one with a file system
// mounted inside it keeps that mount and what is under it and fails with EXDEV. Both lists keep
// input order.
LeftoverRemoval removeLeftoverWorkspaces(const std::vector<std::filesystem::path>& folders);

}  // namespace plovermarch
