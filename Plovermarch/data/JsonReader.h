#pragma once
// Strict reading of one JSON object of a run record: a required key must be present with a value
// of its type, an optional one may be missing or null, unknown keys are ignored. A value that
// breaks a rule throws JsonReadFailure, which the public decoders of RecordJson.h turn into a
// JsonError; it never leaves them.

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/JsonError.h"
#include "data/NumberText.h"
#include "data/Timestamp.h"

namespace plovermarch {

struct JsonReadFailure {
    JsonError error;
};

[[noreturn]] void failRead(JsonErrorKind kind, const std::string& path);

namespace detail {

// One value of each primitive type; `path` names it in the error. A record's own decodeValue,
// beside the record's type, is found from these templates by argument-dependent lookup.
void decodeValue(const nlohmann::json& value, const std::string& path, std::int64_t& out);
void decodeValue(const nlohmann::json& value, const std::string& path, double& out);
void decodeValue(const nlohmann::json& value, const std::string& path, bool& out);
void decodeValue(const nlohmann::json& value, const std::string& path, std::string& out);
void decodeValue(const nlohmann::json& value, const std::string& path, Timestamp& out);

template <typename T>
void decodeValue(const nlohmann::json& value, const std::string& path, std::vector<T>& out) {
    if (!value.is_array()) failRead(JsonErrorKind::wrongType, path);
    out.clear();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        T element{};
        decodeValue(value[i], path + "[" + formatInteger(static_cast<std::int64_t>(i)) + "]",
                    element);
        out.push_back(std::move(element));
    }
}

// An object read as a map from each key to its value.
template <typename T>
void decodeValue(const nlohmann::json& value, const std::string& path,
                 std::map<std::string, T>& out) {
    if (!value.is_object()) failRead(JsonErrorKind::wrongType, path);
    for (const auto& [key, member] : value.items()) {
        decodeValue(member, path.empty() ? key : path + "." + key, out[key]);
    }
}

}  // namespace detail

class JsonReader {
public:
    // REQUIRES nothing: a value that is not an object fails with wrongType.
    JsonReader(const nlohmann::json& object, std::string path);

    template <typename T>
    T required(const char* key) const {
        const nlohmann::json* value = find(key);
        if (value == nullptr) failRead(JsonErrorKind::missingKey, pathOf(key));
        T out{};
        using detail::decodeValue;
        decodeValue(*value, pathOf(key), out);
        return out;
    }

    template <typename T>
    std::optional<T> optional(const char* key) const {
        const nlohmann::json* value = find(key);
        if (value == nullptr) return std::nullopt;
        T out{};
        using detail::decodeValue;
        decodeValue(*value, pathOf(key), out);
        return out;
    }

    const std::string& path() const { return path_; }

private:
    // The value of key, or null when it is missing or JSON null.
    const nlohmann::json* find(const char* key) const;
    std::string pathOf(const char* key) const;

    const nlohmann::json& object_;
    std::string path_;
};

}  // namespace plovermarch
