#pragma once
// The runs kept for each volume, by the volume's mount path, newest first.

#include <map>
#include <string>
#include <vector>

#include "data/BenchmarkResult.h"

namespace plovermarch {

using History = std::map<std::string, std::vector<BenchmarkResult>>;

}  // namespace plovermarch
