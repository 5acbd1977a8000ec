#pragma once
// Keeps a text on one line: line breaks and other control characters become escapes ("\n",
// "\r", "\t", "\x1b"); everything else, UTF-8 included, stays as it is. Pure.

#include <string>
#include <string_view>

namespace plovermarch {

std::string escapeControlCharacters(std::string_view text);

}  // namespace plovermarch
