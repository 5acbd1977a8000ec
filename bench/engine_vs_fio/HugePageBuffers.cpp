#include "HugePageBuffers.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

#include "ChildProcess.h"
#include "data/NumberText.h"

extern char** environ;

namespace plovermarch::bench {

namespace {

constexpr const char* hugePageTunable = "glibc.malloc.hugetlb=2";
// Set by the process that reserved the pages, for the run it starts.
constexpr const char* rerunMarker = "ENGINE_VS_FIO_HUGE_PAGE_RUN";
constexpr const char* reservationPath = "/proc/sys/vm/nr_hugepages";
// The C library puts the arenas of threads on huge pages too, and ours outlive every pass: this
// is room for the arenas of both processes and the buffers within them (1 GiB of 2 MiB pages).
constexpr std::int64_t reservedPages = 512;
// What a user sends a run from the terminal, which reaches the run in the same process group.
constexpr int runEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

std::optional<std::int64_t> readCount(const std::string& path) {
    std::ifstream in(path);
    std::int64_t count = 0;
    if (!(in >> count)) return std::nullopt;
    return count;
}

bool writeCount(const std::string& path, std::int64_t count) {
    std::ofstream out(path);
    out << formatInteger(count);
    out.close();
    return !out.fail();
}

std::optional<std::int64_t> meminfoCount(const std::string& wanted) {
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::int64_t value = 0;
    while (in >> key >> value) {
        if (key == wanted) return value;
        in.ignore(256, '\n');
    }
    return std::nullopt;
}

std::optional<std::int64_t> freeHugePages() { return meminfoCount("HugePages_Free:"); }

// Free and not promised to a mapping of some process already.
std::int64_t unclaimedHugePages() {
    return freeHugePages().value_or(0) - meminfoCount("HugePages_Rsvd:").value_or(0);
}

std::vector<std::string> environmentWithTunable() {
    std::vector<std::string> entries;
    const char* existing = std::getenv("GLIBC_TUNABLES");
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!std::string_view(*entry).starts_with("GLIBC_TUNABLES=")) entries.emplace_back(*entry);
    }
    entries.push_back("GLIBC_TUNABLES=" + withHugePageTunable(existing ? existing : ""));
    entries.push_back(std::string(rerunMarker) + "=1");
    return entries;
}

// Ignores the signals that end a run for as long as it lives.
class IgnoredRunEndingSignals {
public:
    IgnoredRunEndingSignals() {
        for (std::size_t i = 0; i < std::size(runEndingSignals); ++i) {
            previous_[i] = std::signal(runEndingSignals[i], SIG_IGN);
        }
    }
    ~IgnoredRunEndingSignals() {
        for (std::size_t i = 0; i < std::size(runEndingSignals); ++i) {
            std::signal(runEndingSignals[i], previous_[i]);
        }
    }
    IgnoredRunEndingSignals(const IgnoredRunEndingSignals&) = delete;
    IgnoredRunEndingSignals& operator=(const IgnoredRunEndingSignals&) = delete;

private:
    void (*previous_[std::size(runEndingSignals)])(int) = {};
};

// This program again, with the signals this process ignores back at their defaults.
Result<int, int> runAgain(char** argv) {
    std::vector<std::string> environment = environmentWithTunable();
    const auto envp = nullTerminated(environment);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : runEndingSignals) sigaddset(&defaults, signal);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    SpawnSettings settings;
    settings.program = "/proc/self/exe";
    settings.argv = argv;
    settings.envp = envp.data();
    settings.attributes = &attributes;
    auto status = runToExit(settings);
    posix_spawnattr_destroy(&attributes);
    return status;
}

// Memory too fragmented for the whole reservation would put some passes on huge pages and others
// not, which is worse than neither.
Result<int, std::string> runOnReservedPages(char** argv) {
    const std::int64_t available = unclaimedHugePages();
    if (available < reservedPages) {
        return fail("only " + formatInteger(available) + " of " + formatInteger(reservedPages) +
                    " huge pages could be reserved");
    }
    const auto status = runAgain(argv);
    if (!status) {
        return fail("cannot run this program again: " + std::string(std::strerror(status.error())));
    }
    return *status;
}

}  // namespace

std::string withHugePageTunable(const std::string& existing) {
    return existing.empty() ? hugePageTunable : existing + ":" + hugePageTunable;
}

bool isHugePageRun() { return std::getenv(rerunMarker) != nullptr; }

bool hugePageBuffersInEffect() {
    constexpr std::size_t probeBytes = 4 << 20;
    const auto before = freeHugePages();
    void* probe = nullptr;
    if (!before || posix_memalign(&probe, 4096, probeBytes) != 0) return false;
    std::memset(probe, 1, probeBytes);
    const auto during = freeHugePages();
    std::free(probe);
    return during && *during < *before;
}

Result<int, std::string> rerunOnHugePages(char** argv) {
    // A Ctrl-C, or the terminal closing, reaches the run, which ends cleanly; this process
    // outlasts it and gives the pages back.
    const IgnoredRunEndingSignals ignored;
    const auto reserved = readCount(reservationPath);
    if (!reserved) return fail(std::string("cannot read ") + reservationPath);
    if (!writeCount(reservationPath, *reserved + reservedPages)) {
        return fail(std::string("reserving huge pages needs root: cannot write ") +
                    reservationPath);
    }
    auto outcome = runOnReservedPages(argv);
    if (!writeCount(reservationPath, *reserved)) {
        return fail(std::string("could not give the huge pages back: write ") +
                    formatInteger(*reserved) + " to " + reservationPath);
    }
    return outcome;
}

}  // namespace plovermarch::bench
