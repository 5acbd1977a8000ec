#pragma once
// Starting a program and waiting for it to end, for the tools that run fio and themselves.

#include <spawn.h>

#include <string>
#include <vector>

#include "data/Result.h"

namespace plovermarch::bench {

struct SpawnSettings {
    const char* program = nullptr;  // a path, or a name looked up in PATH when `searchPath`
    bool searchPath = false;
    char* const* argv = nullptr;
    char* const* envp = nullptr;
    const posix_spawn_file_actions_t* fileActions = nullptr;  // may be null
    const posix_spawnattr_t* attributes = nullptr;            // may be null
};

// The strings' characters as an argv or envp array: pointers into `strings`, then a null.
std::vector<char*> nullTerminated(std::vector<std::string>& strings);

// The program's exit status, or 128 + the signal that ended it. Failure: the errno of a spawn
// or wait that failed.
Result<int, int> runToExit(const SpawnSettings& settings);

}  // namespace plovermarch::bench
