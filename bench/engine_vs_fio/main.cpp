// engine-vs-fio [FOLDER] [--file-gib N] [--runs N] [--quick] [--huge-pages]
//
// Writes one test file in a fresh folder inside FOLDER (default /var/tmp, on the root volume),
// then runs every standard profile and sweep step with our profile runner and with fio psync on
// that file, --runs times each (default 4), and io_uring once as the ceiling. Which side goes
// first alternates from run to run and from profile to profile: on drives where the second of
// two passes runs faster, an even number of runs gives each side that advantage equally.
// Prints the medians as one table and a summary line; removes its folder at the end.
// Durations are those of the Full budget, or of the Quick budget with --quick.
// --huge-pages (root): both sides' I/O buffers on huge pages, see HugePageBuffers.h.

#include <stdlib.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "ComparisonTable.h"
#include "EngineSide.h"
#include "FioRunner.h"
#include "HugePageBuffers.h"
#include "data/NumberText.h"

namespace {

using namespace plovermarch;
using namespace plovermarch::bench;

volatile std::sig_atomic_t interrupted = 0;

struct Options {
    std::string folder = "/var/tmp";
    std::int64_t fileGiB = 1;
    int runs = 4;
    bool quick = false;
    bool hugePages = false;
};

std::optional<std::int64_t> positiveNumber(const std::string& text) {
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used);
        if (used == text.size() && value > 0) return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--quick") {
            options.quick = true;
        } else if (arg == "--huge-pages") {
            options.hugePages = true;
        } else if ((arg == "--file-gib" || arg == "--runs") && hasValue) {
            const auto value = positiveNumber(argv[++i]);
            if (!value) return std::nullopt;
            if (arg == "--runs") {
                options.runs = static_cast<int>(*value);
            } else {
                options.fileGiB = *value;
            }
        } else if (!arg.starts_with("--")) {
            options.folder = arg;
        } else {
            return std::nullopt;
        }
    }
    return options;
}

void report(const std::string& line) { std::cerr << line << std::endl; }

std::string brief(const SideMeasurement& m) {
    return formatFixed(m.mbPerSec, 1) + " MB/s, " + formatFixed(m.meanMicros, 1) + " us";
}

// Ours and fio psync `runs` times each, the side that goes first alternating from run to run
// and from profile to profile. False when fio failed or the user interrupted.
bool measureAlternated(const EngineSide& ours, const FioRunner& fio,
                       const std::vector<ComparedProfile>& profiles, int runs,
                       std::vector<ProfileRuns>& collected) {
    for (int run = 0; run < runs; ++run) {
        for (std::size_t k = 0; k < profiles.size() && !interrupted; ++k) {
            const auto& compared = profiles[k];
            std::optional<SideMeasurement> fioSide;
            const auto measureFio = [&] {
                auto measured = fio.run(compared.shape, FioEngine::psync);
                if (!measured)
                    report("fio failed on " + compared.shape.id + ": " + measured.error());
                else
                    fioSide = *measured;
            };
            const bool oursFirst = (run + k) % 2 == 0;
            if (!oursFirst) measureFio();
            const SideMeasurement oursSide = ours.measure(compared.profile);
            if (oursFirst) measureFio();
            if (!fioSide) return false;
            collected[k].ours.push_back(oursSide);
            collected[k].fio.push_back(*fioSide);
            report("run " + formatInteger(run + 1) + "/" + formatInteger(runs) + " " +
                   compared.shape.id + ": ours " + brief(oursSide) + ", fio " + brief(*fioSide));
        }
    }
    return !interrupted;
}

void measureCeiling(const FioRunner& fio, const std::vector<ComparedProfile>& profiles,
                    std::vector<ProfileRuns>& collected) {
    for (std::size_t k = 0; k < profiles.size() && !interrupted; ++k) {
        auto measured = fio.run(profiles[k].shape, FioEngine::ioUring);
        if (measured) {
            collected[k].ceiling = *measured;
        } else {
            report("io_uring ceiling of " + profiles[k].shape.id +
                   " not measured: " + measured.error());
        }
    }
}

int compare(const Options& options, const std::string& folder) {
    const std::string file = folder + "/benchmark.bin";
    const std::int64_t length = options.fileGiB * 1024 * 1024 * 1024;
    report("writing " + formatInteger(options.fileGiB) + " GiB test file " + file);
    auto ours = EngineSide::prepare(file, length);
    if (!ours) {
        report("engine-vs-fio: " + ours.error());
        return 1;
    }
    const auto profiles = comparedProfiles(options.quick ? RunBudget::quick() : RunBudget::full());
    std::vector<ProfileRuns> collected;
    for (const auto& compared : profiles) collected.push_back({compared.shape.id, {}, {}, {}});

    const FioRunner fio(folder, file, length);
    if (!measureAlternated(**ours, fio, profiles, options.runs, collected)) return 1;
    measureCeiling(fio, profiles, collected);

    std::vector<ComparisonRow> rows;
    for (const auto& runs : collected) rows.push_back(comparisonRow(runs));
    std::cout << "engine-vs-fio: " << formatInteger(options.fileGiB) << " GiB file in "
              << options.folder << ", " << (options.quick ? "Quick" : "Full") << " durations, "
              << "median of " << formatInteger(options.runs)
              << " alternated runs; fio psync is the peer, io_uring the ceiling; I/O buffers on "
              << (options.hugePages ? "huge" : "ordinary") << " pages\n"
              << "CPU us/req: our whole process around the pass, starting and ending its "
                 "threads included; w/o start: that less a pass of as many threads making no "
                 "request; fio CPU: fio's job threads from their own start; ratio: w/o start "
                 "against fio CPU\n"
              << renderTable(rows) << summaryLine(rows);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = parseOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: engine-vs-fio [FOLDER] [--file-gib N] [--runs N] [--quick] "
                     "[--huge-pages]\n";
        return 2;
    }
    if (options->hugePages && !isHugePageRun()) {
        const auto status = rerunOnHugePages(argv);
        if (!status) report("engine-vs-fio: " + status.error());
        return status ? *status : 1;
    }
    if (options->hugePages && !hugePageBuffersInEffect()) {
        report("engine-vs-fio: huge pages are reserved but large allocations do not use them");
        return 1;
    }
    std::string pattern = options->folder + "/engine-vs-fio.XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror(("engine-vs-fio: cannot make a folder in " + options->folder).c_str());
        return 1;
    }
    std::signal(SIGINT, [](int) { interrupted = 1; });
    const int status = compare(*options, pattern);
    std::error_code ignored;
    std::filesystem::remove_all(pattern, ignored);
    return status;
}
