#include "ChildProcess.h"

#include <sys/wait.h>

#include <cerrno>

namespace plovermarch::bench {

std::vector<char*> nullTerminated(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

Result<int, int> runToExit(const SpawnSettings& settings) {
    pid_t pid = 0;
    const auto spawn = settings.searchPath ? posix_spawnp : posix_spawn;
    const int spawned = spawn(&pid, settings.program, settings.fileActions, settings.attributes,
                              settings.argv, settings.envp);
    if (spawned != 0) return fail(spawned);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return fail(errno);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace plovermarch::bench
