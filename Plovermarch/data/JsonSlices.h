#pragma once
// The texts of the values of one JSON object or array, cut apart by structure alone (brackets,
// braces, strings and separators) without parsing the values, so that a value that does not
// parse (a NaN, 1e309, a record cut short) costs only itself and the values after it are still
// found. Pure; the views point into the text given, which must outlive them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plovermarch {

struct JsonSlices {
    std::vector<std::string> keys;         // an object's member names, decoded; none for an array
    std::vector<std::string_view> values;  // each value's text in order; the last may be cut short
    bool whole = false;  // closed, with nothing stray between the values or after the end

    // The members of the object the text holds; none when the text does not open an object.
    static std::optional<JsonSlices> ofObject(std::string_view text);
    // The elements of the array the text holds; none when the text does not open an array.
    static std::optional<JsonSlices> ofArray(std::string_view text);
};

}  // namespace plovermarch
