#pragma once
// A program started as a child process for tests that watch it from outside: its own
// environment entries, its output thrown away, an optional descriptor handed to it as fd 3. The
// child is killed and reaped when the object goes, also when the test failed.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace plovermarch::test {

class ChildProcess {
public:
    // `environment` entries ("NAME=value") replace or add to this process's; a bare "NAME"
    // removes it. `descriptor`, when given, is the child's fd 3.
    explicit ChildProcess(std::vector<std::string> arguments,
                          const std::vector<std::string>& environment = {}, int descriptor = -1) {
        std::vector<std::string> envp = mergedEnvironment(environment);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (descriptor >= 0) posix_spawn_file_actions_adddup2(&actions, descriptor, 3);
        const auto args = pointers(arguments);
        const auto env = pointers(envp);
        if (::posix_spawnp(&pid_, arguments[0].c_str(), &actions, nullptr, args.data(),
                           env.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    ~ChildProcess() {
        if (pid_ > 0 && !status_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int number) const {
        if (pid_ > 0 && !status_) ::kill(pid_, number);
    }

    // Its exit status, or 128 + the signal that ended it; none while it still runs after
    // `timeout`.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout) {
        if (status_ || pid_ <= 0) return status_;
        const int pidFd = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
        if (pidFd >= 0) {
            pollfd ended{pidFd, POLLIN, 0};
            ::poll(&ended, 1, static_cast<int>(timeout.count()));
            ::close(pidFd);
        }
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
    }

private:
    static std::vector<std::string> mergedEnvironment(const std::vector<std::string>& changes) {
        std::vector<std::string> merged;
        const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string name = nameOf(*entry);
            bool changed = false;
            for (const auto& change : changes) changed = changed || nameOf(change) == name;
            if (!changed) merged.emplace_back(*entry);
        }
        for (const auto& change : changes) {
            if (change.find('=') != std::string::npos) merged.push_back(change);
        }
        return merged;
    }
    static std::vector<char*> pointers(std::vector<std::string>& texts) {
        std::vector<char*> list;
        for (auto& text : texts) list.push_back(text.data());
        list.push_back(nullptr);
        return list;
    }

    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace plovermarch::test
