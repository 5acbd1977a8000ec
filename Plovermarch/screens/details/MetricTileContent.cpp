/*
 * Turns the profiles of one run into ready-to-draw tile texts. tileSpecs() finds a profile by id
 * and hands it to a builder, which picks the headline figure and a supporting line and formats
 * both with the functions at the end. Those switch to the larger unit at 1000, judging the value
 * before rounding.
 */
#include "screens/details/MetricTileContent.h"


#include "data/NumberText.h"

namespace plovermarch {

namespace {

constexpr std::string_view enDash = "\u2013";
// formatTileLatency() ends both of its units with this, and latencyTile() cuts it off again by
// length, so a unit without it would spoil the mean's text.
constexpr std::string_view latencyUnitSuffix = " p99";

// Both ends take the unit chosen from the median, so they match the headline: 800, 1200 and 1500
// MB/s give "0.8–1.5" beside "1.2" GB/s.
std::string throughputRange(const AggregatedProfile& profile, std::string_view unit) {
    return formatTileThroughput(profile.mbPerSecMin, unit) + std::string(enDash) +
           formatTileThroughput(profile.mbPerSecMax, unit);
}

TileSpec throughputTile(const AggregatedProfile& profile, std::string id, std::string title) {
    const std::string_view unit = tileThroughputUnit(profile.mbPerSecMedian);
    return {std::move(id), std::move(title), formatTileThroughput(profile.mbPerSecMedian, unit),
            throughputRange(profile, unit), std::string(unit), false};
}

// Each figure picks its own "k", so a range can mix forms: 900 to 1500 gives "900–1.5k".
TileSpec iopsTile(const AggregatedProfile& profile, std::string id, std::string title) {
    return {std::move(id), std::move(title), formatTileIOPS(profile.iopsMedian),
            formatTileIOPS(profile.iopsMin) + std::string(enDash) + formatTileIOPS(profile.iopsMax),
            "IOPS", false};
}

// The p99 and the mean are scaled apart: 1400 and 85 µs give "1.40" in ms over "avg 85µs".
TileSpec latencyTile(const AggregatedProfile& profile, std::string id, std::string title,
                     bool isHeadline) {
    const TileLatency p99 = formatTileLatency(profile.latency.p99Micros);
    const TileLatency mean = formatTileLatency(profile.latency.meanMicros);
    // "avg 85µs": the mean's own time unit, without the p99 suffix.
    const std::string meanTimeUnit = mean.unit.substr(0, mean.unit.size() - latencyUnitSuffix.size());
    return {std::move(id), std::move(title), p99.number, "avg " + mean.number + meanTimeUnit,
            p99.unit, isHeadline};
}

TileSpec mixedTile(const AggregatedProfile& profile) {
    TileSpec tile = throughputTile(profile, "mixed-7030", "Mixed 70/30 Q32");
    tile.subValue = formatTileIOPS(profile.iopsMedian) + " IOPS";
    return tile;
}

}  // namespace

// The pointer leads into result, so it must not outlive it; null means that no profile has the id.
const AggregatedProfile* dashboardProfile(const BenchmarkResult& result, std::string_view id) {
    for (const AggregatedProfile& profile : result.profiles) {
        if (profile.id == id) return &profile;
    }
    return nullptr;
}

std::vector<TileSpec> tileSpecs(const BenchmarkResult& result) {
    std::vector<TileSpec> tiles;
    const auto add = [&](std::string_view profileId, auto makeTile) {
        if (const AggregatedProfile* profile = dashboardProfile(result, profileId)) {
            tiles.push_back(makeTile(*profile));
        }
    };
    // The first id selects the profile, the one inside the lambda names the tile; the order of
    // these calls is the order on screen.
    add("seq1m-r-q8", [](const auto& p) { return throughputTile(p, "seq-read", "Seq Read"); });
    add("seq1m-w-q8", [](const auto& p) { return throughputTile(p, "seq-write", "Seq Write"); });
    add("rnd4k-r-q32", [](const auto& p) { return iopsTile(p, "rnd-read-iops", "Rand Read Q32"); });
    add("rnd4k-w-q32", [](const auto& p) { return iopsTile(p, "rnd-write-iops", "Rand Write Q32"); });
    add("rnd4k-r-q1",
        [](const auto& p) { return latencyTile(p, "qd1-read-latency", "QD1 Read p99", true); });
    add("rnd4k-w-q1",
        [](const auto& p) { return latencyTile(p, "qd1-write-latency", "QD1 Write p99", false); });
    add("mixed-70-30-q32", [](const auto& p) { return mixedTile(p); });
    return tiles;
}

std::string_view tileThroughputUnit(double mbPerSecMedian) {
    return mbPerSecMedian >= 1000 ? "GB/s" : "MB/s";
}

std::string formatTileThroughput(double mbPerSec, std::string_view unit) {
    return unit == "GB/s" ? formatFixed(mbPerSec / 1000, 1) : formatFixed(mbPerSec, 0);
}

// The test comes before rounding: 999.6 shows as "1000", while 1000 shows as "1.0k".
std::string formatTileIOPS(double iops) {
    return iops >= 1000 ? formatFixed(iops / 1000, 1) + "k" : formatFixed(iops, 0);
}

TileLatency formatTileLatency(double micros) {
    if (micros >= 1000) return {formatFixed(micros / 1000, 2), "ms" + std::string(latencyUnitSuffix)};
    return {formatFixed(micros, 0), "\u00B5s" + std::string(latencyUnitSuffix)};
}

}  // namespace plovermarch
