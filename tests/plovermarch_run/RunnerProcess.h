#pragma once
// plovermarch-run started as a child process with its standard output and error on pipes, for
// tests that watch its lines, signal it and wait for its exit. The child is killed and reaped
// when the object goes, also when the test failed.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace plovermarch::test {

class RunnerProcess {
public:
    // `environment` entries ("NAME=value") are added to this process's environment.
    RunnerProcess(const std::vector<std::string>& arguments,
                  const std::vector<std::string>& environment,
                  const std::string& workingFolder = "") {
        int out[2];
        int err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;
        out_ = out[0];
        err_ = err[0];
        std::vector<std::string> argv = {PLOVERMARCH_RUN_PROGRAM};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        std::vector<std::string> envp;
        for (char** entry = environ; *entry != nullptr; ++entry) envp.emplace_back(*entry);
        envp.insert(envp.end(), environment.begin(), environment.end());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        if (!workingFolder.empty())
            posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());
        const auto args = pointers(argv);
        const auto env = pointers(envp);
        if (::posix_spawn(&pid_, argv[0].c_str(), &actions, nullptr, args.data(), env.data()) !=
            0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
    }
    ~RunnerProcess() {
        if (pid_ > 0 && !exitStatus_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
        if (err_ >= 0) ::close(err_);
    }
    RunnerProcess(const RunnerProcess&) = delete;
    RunnerProcess& operator=(const RunnerProcess&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int number) const { ::kill(pid_, number); }

    // Stops reading the child's standard output, as `head` does once it has its lines.
    void closeStdout() {
        ::close(out_);
        out_ = -1;
        outEnded_ = true;
    }

    // Reads output until a stdout line starts with `prefix`; false when the output ended or
    // the time ran out first.
    bool waitForLine(const std::string& prefix, std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            for (const std::string& line : lines(outText_)) {
                if (line.starts_with(prefix)) return true;
            }
            if (!readSome(deadline)) return false;
        }
    }

    // Reads all output and reaps the child: its exit status, 128 + the signal that ended it,
    // or none when it had not ended within the time.
    std::optional<int> waitForExit(std::chrono::seconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (readSome(deadline)) {
        }
        if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) return std::nullopt;
        exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return exitStatus_;
    }

    std::vector<std::string> stdoutLines() const { return lines(outText_); }
    std::vector<std::string> stderrLines() const { return lines(errText_); }

private:
    static std::vector<char*> pointers(std::vector<std::string>& strings) {
        std::vector<char*> result;
        for (std::string& s : strings) result.push_back(s.data());
        result.push_back(nullptr);
        return result;
    }

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> result;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            result.push_back(text.substr(start, end - start));
        }
        return result;
    }

    // One read from whichever pipe has something; false once both have ended or at the deadline.
    bool readSome(std::chrono::steady_clock::time_point deadline) {
        if (outEnded_ && errEnded_) return false;
        // poll skips a negative descriptor: an ended pipe would report its hang-up for ever.
        pollfd fds[] = {{outEnded_ ? -1 : out_, POLLIN, 0}, {errEnded_ ? -1 : err_, POLLIN, 0}};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (::poll(fds, 2, static_cast<int>(left.count())) <= 0) return false;
        readFrom(fds[0], out_, outText_, outEnded_);
        readFrom(fds[1], err_, errText_, errEnded_);
        return true;
    }

    static void readFrom(const pollfd& polled, int fd, std::string& text, bool& ended) {
        if (ended || polled.revents == 0) return;
        char buffer[4096];
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            ended = true;
        } else {
            text.append(buffer, static_cast<std::size_t>(got));
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    std::string outText_;
    std::string errText_;
    bool outEnded_ = false;
    bool errEnded_ = false;
    std::optional<int> exitStatus_;
};

}  // namespace plovermarch::test
