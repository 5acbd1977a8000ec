/*
 * Turns one measured result and its workflow verdicts into the wording of a shared report. The
 * summary is gathered as a list of lines and joined at the end, and its descriptor, rates and rows
 * come from functions that can also be called on their own, so another view can show the same
 * facts without taking the text apart. Verdicts are filtered before they are ranked. Nothing here
 * keeps state between calls, so the functions can be called in any order.
 */
#include "screens/share/ShareText.h"

#include <algorithm>
#include <cmath>

#include "data/NumberText.h"
#include "screens/shared/WorkflowPresentation.h"

namespace plovermarch {

namespace {

constexpr std::string_view kDot = " \u00b7 ";
constexpr std::string_view kDash = " \u2014 ";

// Line feeds go in front of every line but the first, so none trails at the end. An empty entry
// still counts as a line and shows as a blank one; an empty list gives an empty text.
std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

// The sort key of a grade, lowest first, kept apart from the order in which the enumerators are
// declared. The return after the switch covers values outside the enumeration.
int gradeRank(Suitability suitability) {
    switch (suitability) {
        case Suitability::suitable:
            return 0;
        case Suitability::marginal:
            return 1;
        case Suitability::unsuitable:
            return 2;
        case Suitability::unknown:
            return 3;
    }
    return 3;
}

// The presence of the sustained pass decides, not its rate: a pass that measured 0 yields 0 and
// the profile is not consulted.
std::optional<double> sustainedOrProfile(const std::optional<SustainedResult>& pass,
                                         const BenchmarkResult& result, std::string_view id) {
    if (pass) return pass->overallMBps;
    if (const AggregatedProfile* profile = result.profile(id)) return profile->mbPerSecMedian;
    return std::nullopt;
}

// File-system type names are ASCII ("ext4", "fuse.sshfs").
std::string upperCaseAscii(std::string text) {
    // Only a to z change, whatever the locale; digits, dots and the bytes of longer UTF-8
    // sequences pass through.
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

std::string verdictRowLine(const WorkflowVerdict& verdict) {
    return "  " + std::string(shareMark(verdict.suitability)) + " " +
           std::string(displayTitle(verdict.workflow)) + std::string(kDash) +
           std::string(label(verdict.suitability));
}

}  // namespace

std::string shareSummaryText(const BenchmarkResult& result,
                             const std::vector<WorkflowVerdict>& verdicts) {
    std::vector<std::string> lines = {"Plovermarch" + std::string(kDash) + result.volumeName,
                                      shareDescriptorLine(result), ""};
    if (const auto rates = shareHeadlineRates(result)) {
        lines.push_back("Sequential: " + formatThroughput(rates->readMBps) + " read" +
                        std::string(kDot) + formatThroughput(rates->writeMBps) + " write");
        // This blank line belongs to the rates and is added only with them, so a result without
        // rates still has a single blank line between header and verdicts.
        lines.emplace_back();
    }
    lines.emplace_back("What it's good for");
    for (const auto& verdict : shareVerdictRows(verdicts)) lines.push_back(verdictRowLine(verdict));
    lines.emplace_back();
    lines.emplace_back("Measured with Plovermarch");
    return joinedLines(lines);
}

std::vector<WorkflowVerdict> shareVerdictRows(const std::vector<WorkflowVerdict>& verdicts) {
    std::vector<WorkflowVerdict> rows;
    std::copy_if(verdicts.begin(), verdicts.end(), std::back_inserter(rows),
                 [](const WorkflowVerdict& v) { return v.suitability != Suitability::unknown; });
    // string_view compares bytes as unsigned chars, which for UTF-8 is code point order.
    std::stable_sort(rows.begin(), rows.end(), [](const WorkflowVerdict& a, const WorkflowVerdict& b) {
        const int rankA = gradeRank(a.suitability);
        const int rankB = gradeRank(b.suitability);
        if (rankA != rankB) return rankA < rankB;
        return displayTitle(a.workflow) < displayTitle(b.workflow);
    });
    return rows;
}

std::optional<ShareHeadlineRates> shareHeadlineRates(const BenchmarkResult& result) {
    // The two directions fall back separately, so a sustained read can stand beside a write taken
    // from its profile.
    const auto read = sustainedOrProfile(result.readThermal, result, "seq1m-r-q8");
    const auto write = sustainedOrProfile(result.writeCliff, result, "seq1m-w-q8");
    if (!read || !write) return std::nullopt;
    return ShareHeadlineRates{*read, *write};
}

std::string_view shareMark(Suitability suitability) {
    switch (suitability) {
        case Suitability::suitable:
            return "\u2713";
        case Suitability::marginal:
            return "\u25b3";
        case Suitability::unsuitable:
            return "\u2717";
        case Suitability::unknown:
            return "";
    }
    return "";
}

std::string driveDescriptor(const BenchmarkResult& result) {
    std::string text = upperCaseAscii(result.fsType);
    // A link with an empty label is treated like no link, otherwise the text would end in a
    // dangling dot.
    if (result.interfaceSpeed && !result.interfaceSpeed->label.empty()) {
        text += std::string(kDot) + result.interfaceSpeed->label;
    }
    return text;
}

std::string runDescriptor(const BenchmarkResult& result) {
    const std::string size = formatByteSize(result.testFileBytes);
    if (result.runMode && !result.runMode->empty()) return *result.runMode + " run" + std::string(kDot) + size;
    return size + " run";
}

std::string shareDescriptorLine(const BenchmarkResult& result) {
    return driveDescriptor(result) + std::string(kDot) + runDescriptor(result) + std::string(kDot) +
           formatShareDate(result.finishedAt);
}

std::string formatByteSize(std::int64_t bytes) {
    if (bytes < 1024) return formatInteger(bytes) + " bytes";
    constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB"};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // The second condition stops at the last unit and keeps the index inside the array: 2048 TiB
    // stays "2048 TiB".
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    // Whole values drop the decimal: 268435456 bytes become 262144, then 256, shown as "256 MiB",
    // while 1536 bytes become 1.5 and keep it.
    const bool whole = value == std::floor(value);
    return formatFixed(value, whole ? 0 : 1) + " " + kUnits[unit];
}

std::string formatShareDate(Timestamp date) {
    const std::string stamp = isoTimestamp(date);
    // Without a 'T' in the stamp, find returns npos and substr keeps the whole text.
    return stamp.substr(0, stamp.find('T'));
}

std::string formatThroughput(double mbPerSec) {
    // The unit follows the unrounded rate, so 999.7 reads "1000 MB/s" and 1000 reads "1.0 GB/s".
    if (mbPerSec >= 1000) return formatFixed(mbPerSec / 1000, 1) + " GB/s";
    return formatFixed(mbPerSec, 0) + " MB/s";
}

}  // namespace plovermarch
