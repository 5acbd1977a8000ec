#pragma once
// Runs fio as a child process for one pass and reads its report. Blocks until fio has ended.

#include <cstdint>
#include <string>

#include "FioJob.h"
#include "SideMeasurement.h"
#include "data/Result.h"

namespace plovermarch::bench {

class FioRunner {
public:
    // fio runs on `filePath`, `fileBytes` long; `workFolder` holds the report and fio's error
    // output of the latest pass.
    FioRunner(const std::string& workFolder, std::string filePath, std::int64_t fileBytes);

    // Failure: why fio could not run or what it said on standard error.
    Result<SideMeasurement, std::string> run(const ProfileShape& shape, FioEngine engine) const;

private:
    std::string filePath_;
    std::int64_t fileBytes_;
    std::string reportPath_;
    std::string errorPath_;
};

}  // namespace plovermarch::bench
