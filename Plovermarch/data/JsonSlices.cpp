#include "data/JsonSlices.h"

#include <nlohmann/json.hpp>

namespace plovermarch {

namespace {

constexpr auto npos = std::string_view::npos;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) ++at;
    return at;
}

// One past the closing quote of the string that opens at `at`; npos when the text ends first.
std::size_t stringEnd(std::string_view text, std::size_t at) {
    for (++at; at < text.size(); ++at) {
        if (text[at] == '\\') {
            ++at;
        } else if (text[at] == '"') {
            return at + 1;
        }
    }
    return npos;
}

// One past the value that starts at `at`; npos when the text ends inside it.
std::size_t valueEnd(std::string_view text, std::size_t at) {
    if (text[at] == '"') return stringEnd(text, at);
    if (text[at] != '{' && text[at] != '[') {
        while (at < text.size() && !isSpace(text[at]) && text[at] != ',' && text[at] != '}' &&
               text[at] != ']') {
            ++at;
        }
        return at;
    }
    int depth = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '"') {
            at = stringEnd(text, at);
            if (at == npos) return npos;
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        if ((c == '}' || c == ']') && --depth == 0) return at + 1;
        ++at;
    }
    return npos;
}

class Cutter {
public:
    Cutter(std::string_view text, bool object) : text_(text), object_(object) {}

    std::optional<JsonSlices> cut() {
        at_ = skipSpace(text_, 0);
        if (at_ >= text_.size() || text_[at_] != (object_ ? '{' : '[')) return std::nullopt;
        at_ = skipSpace(text_, at_ + 1);
        if (at_ < text_.size() && text_[at_] == close()) {
            slices_.whole = skipSpace(text_, at_ + 1) == text_.size();
            return slices_;
        }
        while ((!object_ || readKey()) && readValue()) {
            at_ = skipSpace(text_, at_);
            if (at_ >= text_.size()) break;
            if (text_[at_] == close()) {
                slices_.whole = skipSpace(text_, at_ + 1) == text_.size();
                break;
            }
            if (text_[at_] != ',') break;
            at_ = skipSpace(text_, at_ + 1);
        }
        return slices_;
    }

private:
    char close() const { return object_ ? '}' : ']'; }

    // A member's name and its colon; false when the text is broken there.
    bool readKey() {
        if (at_ >= text_.size() || text_[at_] != '"') return false;
        const std::size_t end = stringEnd(text_, at_);
        if (end == npos) return false;
        try {
            slices_.keys.push_back(
                nlohmann::json::parse(text_.substr(at_, end - at_)).get<std::string>());
        } catch (const nlohmann::json::exception&) {
            return false;
        }
        at_ = skipSpace(text_, end);
        if (at_ >= text_.size() || text_[at_] != ':') {
            slices_.keys.pop_back();
            return false;
        }
        at_ = skipSpace(text_, at_ + 1);
        return true;
    }

    // One value's text; false when the text ends inside it (what there is of it is kept).
    bool readValue() {
        if (at_ >= text_.size()) {
            if (object_) slices_.keys.pop_back();
            return false;
        }
        const std::size_t end = valueEnd(text_, at_);
        slices_.values.push_back(text_.substr(at_, end == npos ? npos : end - at_));
        at_ = end;
        return end != npos;
    }

    std::string_view text_;
    bool object_;
    std::size_t at_ = 0;
    JsonSlices slices_;
};

}  // namespace

std::optional<JsonSlices> JsonSlices::ofObject(std::string_view text) {
    return Cutter(text, true).cut();
}

std::optional<JsonSlices> JsonSlices::ofArray(std::string_view text) {
    return Cutter(text, false).cut();
}

}  // namespace plovermarch
