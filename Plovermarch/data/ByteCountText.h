#pragma once
// Decimal byte-count text of the engine's messages: powers of 1000, "bytes" below 1 kB, kB
// without decimals, MB with one, GB and larger with two, trailing zeros dropped.
// 268,435,456 -> "268.4 MB"; 17,179,869,184 -> "17.18 GB".

#include <cstdint>
#include <string>

namespace plovermarch {

std::string decimalByteCount(std::int64_t bytes);

// The same decimal text in GB only, or TB from 1 TB on, for volume capacities: zero is "0 GB",
// 500,000,000 is "0.5 GB", 2,000,398,934,016 is "2 TB".
std::string capacityByteCount(std::uint64_t bytes);

}  // namespace plovermarch
