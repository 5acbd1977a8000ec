#include "FioRunner.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <utility>

#include "ChildProcess.h"
#include "FioReport.h"
#include "data/AtomicFile.h"
#include "data/NumberText.h"

extern char** environ;

namespace plovermarch::bench {

namespace {

// What fio left in `path`; nothing when it wrote nothing there.
std::string contentsOf(const std::string& path) {
    auto text = readWholeFile(path);
    return text ? *text : std::string();
}

// fio with standard error sent to `errorPath`; its exit status, or the errno of a failed start.
Result<int, int> runFio(const std::vector<std::string>& args, const std::string& errorPath) {
    std::vector<std::string> words = {"fio"};
    words.insert(words.end(), args.begin(), args.end());
    const auto argv = nullTerminated(words);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    SpawnSettings settings;
    settings.program = "fio";
    settings.searchPath = true;
    settings.argv = argv.data();
    settings.envp = environ;
    settings.fileActions = &actions;
    auto status = runToExit(settings);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

}  // namespace

FioRunner::FioRunner(const std::string& workFolder, std::string filePath, std::int64_t fileBytes)
    : filePath_(std::move(filePath)),
      fileBytes_(fileBytes),
      reportPath_(workFolder + "/fio-report.json"),
      errorPath_(workFolder + "/fio-stderr.txt") {}

Result<SideMeasurement, std::string> FioRunner::run(const ProfileShape& shape,
                                                    FioEngine engine) const {
    const auto status =
        runFio(fioArguments(shape, engine, filePath_, fileBytes_, reportPath_), errorPath_);
    if (!status) return fail("fio could not be run: " + std::string(std::strerror(status.error())));
    if (*status != 0) {
        return fail("fio ended with status " + formatInteger(*status) + ": " +
                    contentsOf(errorPath_));
    }
    return parseFioReport(contentsOf(reportPath_));
}

}  // namespace plovermarch::bench
