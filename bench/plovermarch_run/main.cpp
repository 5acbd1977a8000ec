// plovermarch-run MOUNT_PATH [--full]: one whole run of the real engine on one volume, each
// event printed as one line that starts with its case name (control characters escaped, so a
// path holding a line break stays on its line). Exits 0 after completed, 1 after failed, 130
// after cancelled (SIGINT, SIGTERM and SIGHUP cancel, and so does a closed standard output), 2 on a usage error or a path that is not
// a mount point, before anything is written. Honours the application's environment variables
// (PLOVERMARCH_SUSTAINED_GIB, PLOVERMARCH_DUMP_RESULT); an ignored value is said on stderr.

#include <sys/stat.h>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <variant>

#include "data/ControlEscapes.h"
#include "data/NumberText.h"
#include "engine/BenchmarkEngine.h"
#include "engine/CancelSignals.h"
#include "engine/DirectTarget.h"
#include "engine/MountLookup.h"

namespace plovermarch {
namespace {

std::string sustainedText(const char* name, const std::optional<SustainedResult>& pass) {
    if (!pass) return std::string(name) + " none";
    std::string text = std::string(name) + " " + formatInteger(pass->segments.size()) +
                       " segments " + formatFixed(pass->overallMBps, 1) + " MB/s";
    if (pass->analysis.cliffDetected) text += " cliff";
    if (pass->timeCapped) text += " time-capped";
    if (pass->hitENOSPC) text += " ENOSPC";
    if (pass->ioErrors > 0) text += " " + formatInteger(pass->ioErrors) + " I/O errors";
    return text;
}

std::string resultText(const BenchmarkResult& r) {
    std::string text = r.volumeName + " (" + r.fsType + ") " + formatInteger(r.testFileBytes) +
                       " bytes, " + formatInteger(r.profiles.size()) + " profiles x " +
                       formatInteger(r.iterations) + ",";
    for (const AggregatedProfile& p : r.profiles) {
        text += " " + p.id + "=" + formatFixed(p.mbPerSecMedian, 1);
    }
    text += ", " + formatInteger(r.qdSweep.size()) + " sweep steps,";
    for (const AggregatedProfile& p : r.qdSweep) {
        text += " " + p.id + "=" + formatFixed(p.iopsMedian, 0) + " IOPS";
    }
    text +=
        ", " + sustainedText("write", r.writeCliff) + ", " + sustainedText("read", r.readThermal);
    if (r.inferredHealth) text += ", health " + std::string(rawValue(r.inferredHealth->signal));
    if (r.durabilityNote) text += ", note: " + *r.durabilityNote;
    return text;
}

std::string eventLine(const BenchmarkProgress& event) {
    if (const auto* s = std::get_if<progress::Status>(&event)) {
        return "status " + std::string(rawValue(s->phase)) + " " + formatFixed(s->fraction, 4) +
               " " + s->message;
    }
    if (const auto* s = std::get_if<progress::Segment>(&event)) {
        return "segment " + s->kind + " " + formatInteger(s->sample.index) + " " +
               formatFixed(s->sample.throughputMBps, 1) + " MB/s p99 " +
               formatFixed(s->sample.p99Micros, 0) + " us " + formatInteger(s->sample.bytes) +
               " bytes " + formatFixed(s->sample.seconds, 4) + " s";
    }
    if (const auto* c = std::get_if<progress::Completed>(&event)) {
        return "completed " + resultText(c->result);
    }
    if (const auto* f = std::get_if<progress::Failed>(&event)) return "failed " + f->message;
    return "cancelled";
}

int exitCodeOf(const BenchmarkProgress& terminal) {
    if (std::holds_alternative<progress::Completed>(terminal)) return 0;
    if (std::holds_alternative<progress::Failed>(terminal)) return 1;
    return 130;
}

void printError(const std::string& line) {
    std::fputs(("plovermarch-run: " + escapeControlCharacters(line) + "\n").c_str(), stderr);
}

// The mount point that `path` names, as the mount table lists it (a trailing "/" aside);
// none when it names no mounted volume's folder.
std::optional<std::string> listedMountPoint(const std::string& path) {
    const std::string wanted = std::filesystem::path(path).lexically_normal().string();
    const std::string trimmed =
        wanted.size() > 1 && wanted.back() == '/' ? wanted.substr(0, wanted.size() - 1) : wanted;
    struct stat info {};
    if (!trimmed.starts_with('/') || ::stat(trimmed.c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    for (const MountEntry& mount : readMountTable()) {
        if (mount.mountPoint == trimmed) return trimmed;
    }
    return std::nullopt;
}

// Prints each event as it comes, keeps the terminal one's exit code and passes cancel
// requests from the signal thread to the main thread.
class RunWatch {
public:
    BenchmarkEventSink sink() {
        return [this](BenchmarkProgress event) {
            std::lock_guard guard(lock_);
            const bool printed =
                std::fputs((escapeControlCharacters(eventLine(event)) + "\n").c_str(), stdout) >= 0 &&
                std::fflush(stdout) == 0;
            // Nobody reads the events any more (the reader of a pipe went away): end the run as
            // a cancel would, so its folder is released.
            if (!printed) {
                cancelRequested_ = true;
                changed_.notify_all();
            }
            if (isTerminal(event)) {
                exitCode_ = exitCodeOf(event);
                changed_.notify_all();
            }
        };
    }

    void requestCancel() {
        std::lock_guard guard(lock_);
        cancelRequested_ = true;
        changed_.notify_all();
    }

    // The exit code once the run has ended; none when a cancel was asked for first.
    std::optional<int> waitForEndOrCancel() {
        std::unique_lock guard(lock_);
        changed_.wait(guard, [this] { return exitCode_ || cancelRequested_; });
        cancelRequested_ = false;
        return exitCode_;
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::optional<int> exitCode_;
    bool cancelRequested_ = false;
};

int run(const std::string& mountPath, bool full, RunWatch& watch) {
    const RunBudget budget =
        RunBudget::applyingEnvironmentOverrides(full ? RunBudget::full() : RunBudget::quick());
    BenchmarkEngine engine;
    engine.run(watch.sink(), DirectTarget(mountPath), budget, full ? 3 : 2,
               full ? "Full" : "Quick");
    for (;;) {
        if (const auto exitCode = watch.waitForEndOrCancel()) return *exitCode;
        engine.cancel();
    }
}

}  // namespace
}  // namespace plovermarch

int main(int argc, char** argv) {
    using namespace plovermarch;
    const bool full = argc == 3 && std::string(argv[2]) == "--full";
    if (argc < 2 || argc > 3 || (argc == 3 && !full)) {
        std::fputs("usage: plovermarch-run MOUNT_PATH [--full]\n", stderr);
        return 2;
    }
    // A closed output pipe then fails the write instead of killing the run with its folder left.
    std::signal(SIGPIPE, SIG_IGN);
    // First, before any thread exists, so that every thread has the signals blocked.
    RunWatch watch;
    auto signals = CancelSignals::start([&watch](int) { watch.requestCancel(); });
    if (!signals) {
        printError(std::string("cannot take the cancel signals: ") +
                   std::strerror(signals.error()));
        return 2;
    }
    const std::optional<std::string> mountPoint = listedMountPoint(argv[1]);
    if (!mountPoint) {
        printError(std::string(argv[1]) +
                   " is not the mount point of a volume (a folder that /proc/self/mountinfo "
                   "lists); nothing was run.");
        return 2;
    }
    if (const auto ignored = RunBudget::ignoredEnvironmentOverride()) {
        printError("PLOVERMARCH_SUSTAINED_GIB=" + *ignored +
                   " is ignored: it takes a positive whole number of GiB.");
    }
    return run(*mountPoint, full, watch);
}
