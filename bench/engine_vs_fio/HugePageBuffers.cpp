#include "HugePageBuffers.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

#include "data/NumberText.h"

extern char** environ;

namespace plovermarch::bench {

namespace {

constexpr const char* hugePageTunable = "glibc.malloc.hugetlb=2";
constexpr const char* reservationPath = "/proc/sys/vm/nr_hugepages";
// The C library puts the arenas of threads on huge pages too, and ours outlive every pass: this
// is room for the arenas of both processes and the buffers within them.
constexpr std::int64_t reservedPages = 512;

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

std::optional<std::int64_t> freeHugePages() {
    std::ifstream in("/proc/meminfo");
    std::string key;
    std::int64_t value = 0;
    while (in >> key >> value) {
        if (key == "HugePages_Free:") return value;
        in.ignore(256, '\n');
    }
    return std::nullopt;
}

std::vector<std::string> environmentWithTunable() {
    std::vector<std::string> entries;
    const char* existing = std::getenv("GLIBC_TUNABLES");
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "GLIBC_TUNABLES=", 15) != 0) entries.emplace_back(*entry);
    }
    entries.push_back("GLIBC_TUNABLES=" + withHugePageTunable(existing ? existing : ""));
    return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The run answers an interrupt itself and ends cleanly; this process waits for it, ignoring the
// interrupt, so that the reservation is always given back.
int spawnAndWait(char** argv, std::vector<std::string> environment) {
    auto envp = pointersTo(environment);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    const auto previous = std::signal(SIGINT, SIG_IGN);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", nullptr, &attributes, argv, envp.data());
    posix_spawnattr_destroy(&attributes);
    int status = 0;
    if (spawned == 0) {
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    std::signal(SIGINT, previous);
    if (spawned != 0) return -spawned;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Memory too fragmented for the whole reservation would put some passes on huge pages and others
// not, which is worse than neither.
Result<int, std::string> runOnReservedPages(char** argv) {
    const std::int64_t available = freeHugePages().value_or(0);
    if (available < reservedPages) {
        return fail("only " + formatInteger(available) + " of " + formatInteger(reservedPages) +
                    " huge pages could be reserved");
    }
    const int status = spawnAndWait(argv, environmentWithTunable());
    if (status < 0) {
        return fail("cannot run this program again: " + std::string(std::strerror(-status)));
    }
    return status;
}

}  // namespace

std::string withHugePageTunable(const std::string& existing) {
    return existing.empty() ? hugePageTunable : existing + ":" + hugePageTunable;
}

bool hugePageTunableSet() {
    const char* value = std::getenv("GLIBC_TUNABLES");
    return value != nullptr && std::strstr(value, hugePageTunable) != nullptr;
}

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
