#include "FioRunner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <utility>

#include "FioReport.h"
#include "data/NumberText.h"

extern char** environ;

namespace plovermarch::bench {

namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// posix_spawnp with standard error sent to `errorPath`; the exit status, or -1 with errno.
int runToCompletion(const std::vector<std::string>& args, const std::string& errorPath) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>("fio"));
    for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "fio", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        errno = spawned;
        return -1;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

FioRunner::FioRunner(const std::string& workFolder, std::string filePath, std::int64_t fileBytes)
    : filePath_(std::move(filePath)),
      fileBytes_(fileBytes),
      reportPath_(workFolder + "/fio-report.json"),
      errorPath_(workFolder + "/fio-stderr.txt") {}

Result<SideMeasurement, std::string> FioRunner::run(const ProfileShape& shape,
                                                    FioEngine engine) const {
    const int status = runToCompletion(
        fioArguments(shape, engine, filePath_, fileBytes_, reportPath_), errorPath_);
    if (status < 0) {
        const int error = errno;
        return fail("fio could not be started: " + std::string(std::strerror(error)));
    }
    if (status != 0) {
        return fail("fio ended with status " + formatInteger(status) + ": " +
                    contentsOf(errorPath_));
    }
    return parseFioReport(contentsOf(reportPath_));
}

}  // namespace plovermarch::bench
