#include "data/RecordJson.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "data/JsonReader.h"
#include "data/JsonSlices.h"

namespace plovermarch {

using nlohmann::json;

// ---- Writing: one JSON object per record; nlohmann's object keeps its keys sorted.

namespace {

template <typename T>
void putOptional(json& object, const char* key, const std::optional<T>& value);

json toJson(const LatencyStats& s) {
    return {{"count", s.count},           {"minMicros", s.minMicros}, {"meanMicros", s.meanMicros},
            {"p50Micros", s.p50Micros},   {"p90Micros", s.p90Micros}, {"p99Micros", s.p99Micros},
            {"p999Micros", s.p999Micros}, {"maxMicros", s.maxMicros}};
}

json toJson(const SegmentSample& s) {
    return {{"index", s.index},
            {"throughputMBps", s.throughputMBps},
            {"p99Micros", s.p99Micros},
            {"bytes", s.bytes},
            {"seconds", s.seconds}};
}

json toJson(const CurveAnalysis& a) {
    json object = {{"plateauMBps", a.plateauMBps},
                   {"cliffDetected", a.cliffDetected},
                   {"stallCount", a.stallCount},
                   {"stallIndices", a.stallIndices},
                   {"staircaseDetected", a.staircaseDetected}};
    putOptional(object, "cliffIndex", a.cliffIndex);
    putOptional(object, "cliffDropFraction", a.cliffDropFraction);
    return object;
}

json toJson(const SustainedResult& r) {
    json segments = json::array();
    for (const auto& s : r.segments) segments.push_back(toJson(s));
    return {{"kind", r.kind},
            {"segments", std::move(segments)},
            {"analysis", toJson(r.analysis)},
            {"totalBytes", r.totalBytes},
            {"totalSeconds", r.totalSeconds},
            {"overallMBps", r.overallMBps},
            {"queueDepth", r.queueDepth},
            {"segmentBytes", r.segmentBytes},
            {"durability", r.durability},
            {"ioErrors", r.ioErrors},
            {"hitENOSPC", r.hitENOSPC},
            {"cancelled", r.cancelled},
            {"timeCapped", r.timeCapped}};
}

json toJson(const SustainedReadHealth& h) {
    return {{"signal", std::string(rawValue(h.signal))},
            {"plateauMBps", h.plateauMBps},
            {"stallCount", h.stallCount},
            {"ioErrors", h.ioErrors},
            {"staircaseDetected", h.staircaseDetected},
            {"summary", h.summary}};
}

json toJson(const InterfaceSpeedSnapshot& s) {
    json object = {{"transport", s.transport}, {"label", s.label}, {"trainedDown", s.trainedDown}};
    putOptional(object, "negotiatedGbps", s.negotiatedGbps);
    putOptional(object, "maxGbps", s.maxGbps);
    return object;
}

json toJson(const AggregatedProfile& p) {
    return {{"id", p.id},
            {"label", p.label},
            {"kind", p.kind},
            {"queueDepth", p.queueDepth},
            {"requestedBlock", p.requestedBlock},
            {"actualBlock", p.actualBlock},
            {"randomOffsets", p.randomOffsets},
            {"iterations", p.iterations},
            {"mbPerSecMedian", p.mbPerSecMedian},
            {"mbPerSecMin", p.mbPerSecMin},
            {"mbPerSecMax", p.mbPerSecMax},
            {"miBPerSecMedian", p.miBPerSecMedian},
            {"iopsMedian", p.iopsMedian},
            {"iopsMin", p.iopsMin},
            {"iopsMax", p.iopsMax},
            {"latency", toJson(p.latency)},
            {"durability", p.durability},
            {"ioErrors", p.ioErrors},
            {"cancelled", p.cancelled}};
}

json toJson(const std::vector<AggregatedProfile>& profiles) {
    json list = json::array();
    for (const auto& p : profiles) list.push_back(toJson(p));
    return list;
}

json toJson(const BenchmarkResult& r) {
    json object = {{"schemaVersion", r.schemaVersion},
                   {"volumeName", r.volumeName},
                   {"volumeMountPath", r.volumeMountPath},
                   {"fsType", r.fsType},
                   {"testFileBytes", r.testFileBytes},
                   {"iterations", r.iterations},
                   {"startedAt", isoTimestamp(r.startedAt)},
                   {"finishedAt", isoTimestamp(r.finishedAt)},
                   {"profiles", toJson(r.profiles)},
                   {"qdSweep", toJson(r.qdSweep)},
                   {"cancelled", r.cancelled},
                   {"cacheContaminationWarning", r.cacheContaminationWarning}};
    putOptional(object, "interfaceSpeed", r.interfaceSpeed);
    putOptional(object, "runMode", r.runMode);
    putOptional(object, "durabilityNote", r.durabilityNote);
    putOptional(object, "writeCliff", r.writeCliff);
    putOptional(object, "readThermal", r.readThermal);
    putOptional(object, "inferredHealth", r.inferredHealth);
    return object;
}

json toJson(const std::string& text) { return text; }
json toJson(double value) { return value; }
json toJson(std::int64_t value) { return value; }

// An absent optional leaves its key out; it is never written as null.
template <typename T>
void putOptional(json& object, const char* key, const std::optional<T>& value) {
    if (value) object[key] = toJson(*value);
}

// The path of the first number that has no JSON form (NaN, an infinity), if any.
std::optional<std::string> firstNonFinite(const json& value, const std::string& path) {
    if (value.is_number_float() && !std::isfinite(value.get<double>())) return path;
    if (value.is_object()) {
        for (const auto& [key, member] : value.items()) {
            if (auto found = firstNonFinite(member, path.empty() ? key : path + "." + key)) {
                return found;
            }
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            const std::string at = path + "[" + formatInteger(static_cast<std::int64_t>(i)) + "]";
            if (auto found = firstNonFinite(value[i], at)) return found;
        }
    }
    return std::nullopt;
}

// Outside strings JSON has no "/", and inside them no escape sequence or UTF-8 byte contains
// one, so every "/" of the dumped text is a solidus of a string and can be escaped in place.
std::string escapingSolidus(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

constexpr int kCompact = -1;
constexpr int kPrettyIndent = 2;

// nlohmann would write NaN as null, so non-finite numbers are refused before dumping.
// Invalid UTF-8 (possible in Linux volume names) is replaced rather than failing the whole
// history.
Result<std::string, JsonError> dumped(const json& document, int indent) {
    if (auto path = firstNonFinite(document, "")) {
        return fail(JsonError{JsonErrorKind::nonFiniteNumber, *path});
    }
    try {
        return escapingSolidus(document.dump(indent, ' ', false, json::error_handler_t::replace));
    } catch (const json::exception& e) {
        return fail(JsonError{JsonErrorKind::malformed, e.what()});
    }
}

}  // namespace

// ---- Reading: found by argument-dependent lookup from JsonReader's templates.

void decodeValue(const json& value, const std::string& path, LatencyStats& out) {
    const JsonReader r(value, path);
    out.count = r.required<std::int64_t>("count");
    out.minMicros = r.required<double>("minMicros");
    out.meanMicros = r.required<double>("meanMicros");
    out.p50Micros = r.required<double>("p50Micros");
    out.p90Micros = r.required<double>("p90Micros");
    out.p99Micros = r.required<double>("p99Micros");
    out.p999Micros = r.required<double>("p999Micros");
    out.maxMicros = r.required<double>("maxMicros");
}

void decodeValue(const json& value, const std::string& path, SegmentSample& out) {
    const JsonReader r(value, path);
    out.index = r.required<std::int64_t>("index");
    out.throughputMBps = r.required<double>("throughputMBps");
    out.p99Micros = r.required<double>("p99Micros");
    out.bytes = r.required<std::int64_t>("bytes");
    out.seconds = r.required<double>("seconds");
}

void decodeValue(const json& value, const std::string& path, CurveAnalysis& out) {
    const JsonReader r(value, path);
    out.plateauMBps = r.required<double>("plateauMBps");
    out.cliffDetected = r.required<bool>("cliffDetected");
    out.cliffIndex = r.optional<std::int64_t>("cliffIndex");
    out.cliffDropFraction = r.optional<double>("cliffDropFraction");
    out.stallCount = r.required<std::int64_t>("stallCount");
    out.stallIndices = r.required<std::vector<std::int64_t>>("stallIndices");
    out.staircaseDetected = r.required<bool>("staircaseDetected");
}

void decodeValue(const json& value, const std::string& path, SustainedResult& out) {
    const JsonReader r(value, path);
    out.kind = r.required<std::string>("kind");
    out.segments = r.required<std::vector<SegmentSample>>("segments");
    out.analysis = r.required<CurveAnalysis>("analysis");
    out.totalBytes = r.required<std::int64_t>("totalBytes");
    out.totalSeconds = r.required<double>("totalSeconds");
    out.overallMBps = r.required<double>("overallMBps");
    out.queueDepth = r.required<std::int64_t>("queueDepth");
    out.segmentBytes = r.required<std::int64_t>("segmentBytes");
    out.durability = r.required<std::string>("durability");
    out.ioErrors = r.required<std::int64_t>("ioErrors");
    out.hitENOSPC = r.required<bool>("hitENOSPC");
    out.cancelled = r.required<bool>("cancelled");
    out.timeCapped = r.required<bool>("timeCapped");
}

void decodeValue(const json& value, const std::string& path, SustainedReadHealth& out) {
    const JsonReader r(value, path);
    const auto signal = inferredHealthSignalFromRaw(r.required<std::string>("signal"));
    if (!signal) failRead(JsonErrorKind::badValue, path + ".signal");
    out.signal = *signal;
    out.plateauMBps = r.required<double>("plateauMBps");
    out.stallCount = r.required<std::int64_t>("stallCount");
    out.ioErrors = r.required<std::int64_t>("ioErrors");
    out.staircaseDetected = r.required<bool>("staircaseDetected");
    out.summary = r.required<std::string>("summary");
}

void decodeValue(const json& value, const std::string& path, InterfaceSpeedSnapshot& out) {
    const JsonReader r(value, path);
    out.transport = r.required<std::string>("transport");
    out.label = r.required<std::string>("label");
    out.negotiatedGbps = r.optional<double>("negotiatedGbps");
    out.maxGbps = r.optional<double>("maxGbps");
    out.trainedDown = r.required<bool>("trainedDown");
}

void decodeValue(const json& value, const std::string& path, AggregatedProfile& out) {
    const JsonReader r(value, path);
    out.id = r.required<std::string>("id");
    out.label = r.required<std::string>("label");
    out.kind = r.required<std::string>("kind");
    out.queueDepth = r.required<std::int64_t>("queueDepth");
    out.requestedBlock = r.required<std::int64_t>("requestedBlock");
    out.actualBlock = r.required<std::int64_t>("actualBlock");
    out.randomOffsets = r.required<bool>("randomOffsets");
    out.iterations = r.required<std::int64_t>("iterations");
    out.mbPerSecMedian = r.required<double>("mbPerSecMedian");
    out.mbPerSecMin = r.required<double>("mbPerSecMin");
    out.mbPerSecMax = r.required<double>("mbPerSecMax");
    out.miBPerSecMedian = r.required<double>("miBPerSecMedian");
    out.iopsMedian = r.required<double>("iopsMedian");
    out.iopsMin = r.required<double>("iopsMin");
    out.iopsMax = r.required<double>("iopsMax");
    out.latency = r.required<LatencyStats>("latency");
    out.durability = r.required<std::string>("durability");
    out.ioErrors = r.required<std::int64_t>("ioErrors");
    out.cancelled = r.required<bool>("cancelled");
}

void decodeValue(const json& value, const std::string& path, BenchmarkResult& out) {
    const JsonReader r(value, path);
    out.schemaVersion = r.required<std::int64_t>("schemaVersion");
    out.volumeName = r.required<std::string>("volumeName");
    out.volumeMountPath = r.required<std::string>("volumeMountPath");
    out.fsType = r.required<std::string>("fsType");
    out.interfaceSpeed = r.optional<InterfaceSpeedSnapshot>("interfaceSpeed");
    out.testFileBytes = r.required<std::int64_t>("testFileBytes");
    out.iterations = r.required<std::int64_t>("iterations");
    out.runMode = r.optional<std::string>("runMode");
    out.startedAt = r.required<Timestamp>("startedAt");
    out.finishedAt = r.required<Timestamp>("finishedAt");
    out.durabilityNote = r.optional<std::string>("durabilityNote");
    out.profiles = r.required<std::vector<AggregatedProfile>>("profiles");
    out.qdSweep = r.required<std::vector<AggregatedProfile>>("qdSweep");
    out.writeCliff = r.optional<SustainedResult>("writeCliff");
    out.readThermal = r.optional<SustainedResult>("readThermal");
    out.inferredHealth = r.optional<SustainedReadHealth>("inferredHealth");
    out.cancelled = r.required<bool>("cancelled");
    out.cacheContaminationWarning = r.required<bool>("cacheContaminationWarning");
}

namespace {

Result<json, JsonError> parsed(const std::string& text) {
    // A raw NUL is never valid JSON text, but the parser takes it for the end of the input and
    // would accept whatever follows it.
    if (text.find('\0') != std::string::npos) {
        return fail(JsonError{JsonErrorKind::malformed, "NUL byte in the text"});
    }
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        return fail(JsonError{JsonErrorKind::malformed, e.what()});
    }
}

// The whole value decodes or nothing does; the reader's exceptions stop here.
template <typename T>
Result<T, JsonError> decodeWhole(const json& value, const std::string& path) {
    try {
        T out{};
        using detail::decodeValue;
        decodeValue(value, path, out);
        return out;
    } catch (const JsonReadFailure& failure) {
        return fail(failure.error);
    } catch (const json::exception& e) {
        return fail(JsonError{JsonErrorKind::malformed, e.what()});
    }
}

template <typename T>
Result<T, JsonError> decodeDocument(const std::string& text) {
    auto document = parsed(text);
    if (!document) return fail(document.error());
    return decodeWhole<T>(document.value(), "");
}

// Appends the record whose text is `text` when it parses and decodes; false otherwise.
bool salvageRecord(std::string_view text, const std::string& path,
                   std::vector<BenchmarkResult>& records) {
    auto value = parsed(std::string(text));
    if (!value) return false;
    auto record = decodeWhole<BenchmarkResult>(value.value(), path);
    if (!record) return false;
    records.push_back(std::move(record).value());
    return true;
}

// The records of one mount path's value: a list of records, or one record (the older form).
std::vector<BenchmarkResult> salvageMember(const std::string& mountPath, std::string_view value,
                                           SalvagedHistory& salvaged) {
    std::vector<BenchmarkResult> records;
    const auto list = JsonSlices::ofArray(value);
    if (!list) {
        if (!salvageRecord(value, mountPath, records)) ++salvaged.leftOut;
        return records;
    }
    if (!list->whole) salvaged.damaged = true;
    for (std::size_t i = 0; i < list->values.size(); ++i) {
        const std::string path = mountPath + "[" + formatInteger(static_cast<std::int64_t>(i)) + "]";
        if (!salvageRecord(list->values[i], path, records)) ++salvaged.leftOut;
    }
    return records;
}

json toJson(const History& history) {
    json object = json::object();
    for (const auto& [mountPath, results] : history) {
        json list = json::array();
        for (const auto& r : results) list.push_back(toJson(r));
        object[mountPath] = std::move(list);
    }
    return object;
}

}  // namespace

Result<std::string, JsonError> encodeCompact(const BenchmarkResult& result) {
    return dumped(toJson(result), kCompact);
}

Result<std::string, JsonError> encodePretty(const BenchmarkResult& result) {
    return dumped(toJson(result), kPrettyIndent);
}

Result<std::string, JsonError> encodeHistoryCompact(const History& history) {
    return dumped(toJson(history), kCompact);
}

Result<BenchmarkResult, JsonError> decodeResult(const std::string& text) {
    return decodeDocument<BenchmarkResult>(text);
}

Result<History, JsonError> decodeHistory(const std::string& text) {
    return decodeDocument<History>(text);
}

Result<std::map<std::string, BenchmarkResult>, JsonError> decodeLegacyHistory(
    const std::string& text) {
    return decodeDocument<std::map<std::string, BenchmarkResult>>(text);
}

Result<SalvagedHistory, JsonError> decodeHistoryRecordByRecord(const std::string& text) {
    const auto members = JsonSlices::ofObject(text);
    if (!members) return fail(JsonError{JsonErrorKind::wrongType, "the history is not an object"});
    SalvagedHistory salvaged;
    salvaged.damaged = !members->whole;
    for (std::size_t i = 0; i < members->values.size(); ++i) {
        const std::string& mountPath = members->keys[i];
        auto records = salvageMember(mountPath, members->values[i], salvaged);
        if (!records.empty()) salvaged.history[mountPath] = std::move(records);
    }
    return salvaged;
}

Result<std::string, JsonError> BenchmarkResult::jsonData() const { return encodePretty(*this); }

}  // namespace plovermarch
