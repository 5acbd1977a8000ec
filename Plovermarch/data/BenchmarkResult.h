#pragma once
// One finished run. Plain value; equal when every field is equal in declaration order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/AggregatedProfile.h"
#include "data/InterfaceSpeedSnapshot.h"
#include "data/JsonError.h"
#include "data/Result.h"
#include "data/SustainedReadHealth.h"
#include "data/SustainedResult.h"
#include "data/Timestamp.h"

namespace plovermarch {

struct BenchmarkResult {
    std::int64_t schemaVersion = 1;
    std::string volumeName;
    std::string volumeMountPath;
    std::string fsType;
    std::optional<InterfaceSpeedSnapshot> interfaceSpeed;
    std::int64_t testFileBytes = 0;
    std::int64_t iterations = 0;
    std::optional<std::string> runMode;         // "Quick" or "Full"
    Timestamp startedAt;
    Timestamp finishedAt;
    std::optional<std::string> durabilityNote;
    std::vector<AggregatedProfile> profiles;    // the nine profiles, catalogue order
    std::vector<AggregatedProfile> qdSweep;     // queue depths 1, 4, 16, 32
    std::optional<SustainedResult> writeCliff;
    std::optional<SustainedResult> readThermal;
    std::optional<SustainedReadHealth> inferredHealth;
    bool cancelled = false;
    bool cacheContaminationWarning = false;

    // The first profile with this id, else the first sweep step with it, else none.
    // The pointer stays valid while this result lives unchanged.
    const AggregatedProfile* profile(std::string_view id) const;

    // The record as pretty-printed JSON (see RecordJson.h); fails on a non-finite number.
    Result<std::string, JsonError> jsonData() const;

    bool operator==(const BenchmarkResult&) const = default;
};

}  // namespace plovermarch
