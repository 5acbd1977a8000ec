#pragma once
// JSON form of the run records: keys are the field names, sorted; optionals written only when
// present and read as absent when missing or null; unknown keys ignored; dates as whole-second
// UTC "...Z"; "/" written as "\/"; numbers must be finite. Reading is strict. Every call builds
// its own encoder or decoder, so all of this is safe on any thread.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/BenchmarkResult.h"
#include "data/History.h"
#include "data/JsonError.h"
#include "data/Result.h"

namespace plovermarch {

// Compact (history file) and pretty (one record: dump, export) encoders.
Result<std::string, JsonError> encodeCompact(const BenchmarkResult& result);
Result<std::string, JsonError> encodePretty(const BenchmarkResult& result);
Result<std::string, JsonError> encodeHistoryCompact(const History& history);

Result<BenchmarkResult, JsonError> decodeResult(const std::string& text);
Result<History, JsonError> decodeHistory(const std::string& text);
// The older history form: one record per mount path.
Result<std::map<std::string, BenchmarkResult>, JsonError> decodeLegacyHistory(
    const std::string& text);

// What could be read of a history document one record at a time.
struct SalvagedHistory {
    History history;           // every record that decodes on its own, in file order
    std::int64_t leftOut = 0;  // records (or members holding neither form) that do not
    bool damaged = false;      // the text around the records is broken (cut short, stray bytes)
};

// Reads each mount path's records one by one, in either form (a list, or one record), so one
// bad record costs only itself: the records are cut apart before any is parsed, so a document
// that does not parse as a whole (cut short, a NaN or 1e309 in one record) still gives every
// intact record before and after the damage. Fails only when the text does not open a JSON
// object.
Result<SalvagedHistory, JsonError> decodeHistoryRecordByRecord(const std::string& text);

}  // namespace plovermarch
