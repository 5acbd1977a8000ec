#include "data/JsonReader.h"

#include <cmath>
#include <limits>

namespace plovermarch {

void failRead(JsonErrorKind kind, const std::string& path) {
    throw JsonReadFailure{JsonError{kind, path}};
}

namespace detail {

void decodeValue(const nlohmann::json& value, const std::string& path, std::int64_t& out) {
    // A fraction or an exponent makes a float, which is no integer even when it is whole.
    if (!value.is_number_integer()) failRead(JsonErrorKind::wrongType, path);
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        failRead(JsonErrorKind::badValue, path);
    }
    out = value.get<std::int64_t>();
}

void decodeValue(const nlohmann::json& value, const std::string& path, double& out) {
    // is_number() is false for true and false, which get<double>() would accept.
    if (!value.is_number()) failRead(JsonErrorKind::wrongType, path);
    out = value.get<double>();
    if (!std::isfinite(out)) failRead(JsonErrorKind::nonFiniteNumber, path);
}

void decodeValue(const nlohmann::json& value, const std::string& path, bool& out) {
    if (!value.is_boolean()) failRead(JsonErrorKind::wrongType, path);
    out = value.get<bool>();
}

void decodeValue(const nlohmann::json& value, const std::string& path, std::string& out) {
    if (!value.is_string()) failRead(JsonErrorKind::wrongType, path);
    out = value.get<std::string>();
}

void decodeValue(const nlohmann::json& value, const std::string& path, Timestamp& out) {
    if (!value.is_string()) failRead(JsonErrorKind::wrongType, path);
    const auto parsed = parseIsoTimestamp(value.get_ref<const std::string&>());
    if (!parsed) failRead(JsonErrorKind::badDate, path);
    out = *parsed;
}

}  // namespace detail

JsonReader::JsonReader(const nlohmann::json& object, std::string path)
    : object_(object), path_(std::move(path)) {
    if (!object_.is_object()) failRead(JsonErrorKind::wrongType, path_);
}

const nlohmann::json* JsonReader::find(const char* key) const {
    const auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return nullptr;
    return &*it;
}

std::string JsonReader::pathOf(const char* key) const {
    return path_.empty() ? std::string(key) : path_ + "." + key;
}

}  // namespace plovermarch
