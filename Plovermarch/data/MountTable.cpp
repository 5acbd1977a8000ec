#include "data/MountTable.h"

#include <algorithm>
#include <sstream>

namespace plovermarch {

namespace {

bool isOctalDigit(char c) { return c >= '0' && c <= '7'; }

std::string decodeOctalEscapes(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctalDigit(field[i + 1]) &&
            isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                     (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The kernel separates fields by exactly one space and escapes only space, tab, line feed and
// backslash, so other white space (\r, \v, \f) belongs to its field, and an empty source
// is an empty field.
std::vector<std::string_view> spaceSeparated(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0; start <= line.size();) {
        std::size_t end = std::min(line.find(' ', start), line.size());
        fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

// "36 35 98:0 /mnt1 /mnt2 rw,noatime master:1 - ext3 /dev/root rw": the optional fields end
// at the lone "-".
bool parseLine(std::string_view line, MountEntry& entry) {
    auto fields = spaceSeparated(line);
    if (fields.size() < 6) return false;
    auto separator = std::find(fields.begin() + 6, fields.end(), "-");
    if (fields.end() - separator < 3) return false;
    entry = {decodeOctalEscapes(fields[3]),
             decodeOctalEscapes(fields[4]),
             decodeOctalEscapes(separator[1]),
             decodeOctalEscapes(separator[2]),
             std::string(fields[2]),
             std::string(fields[5]),
             separator + 3 < fields.end() ? std::string(separator[3]) : std::string()};
    return true;
}

}  // namespace

std::vector<MountEntry> parseMountInfo(std::string_view text) {
    std::vector<MountEntry> entries;
    std::istringstream lines{std::string(text)};
    std::string line;
    MountEntry entry;
    while (std::getline(lines, line)) {
        if (parseLine(line, entry)) entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace plovermarch
