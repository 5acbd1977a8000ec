#pragma once
// The runs kept for each volume, newest first, under the history key of the volume's mount path.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/BenchmarkResult.h"

namespace plovermarch {

using History = std::map<std::string, std::vector<BenchmarkResult>>;

// The text a volume's runs are kept under. JSON holds only UTF-8, and a Linux mount path is any
// bytes: a path that is UTF-8 is its own key; any other gets "bytes:" followed by the path with
// each byte outside a UTF-8 sequence written as %XX and each "%" as %25. So the key reads back
// from the history file as it was written, and distinct paths never share a key.
std::string historyKey(std::string_view mountPath);

}  // namespace plovermarch
