#include "data/History.h"

#include <cstddef>
#include <cstdint>

namespace plovermarch {

namespace {

constexpr std::string_view kBytesMark = "bytes:";

// Length of the well-formed UTF-8 sequence at the start of text (no overlong forms, no
// surrogates, nothing above U+10FFFF), 0 when there is none.
std::size_t utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const auto continuation = [&](std::size_t i) {
        return i < text.size() && (byte(i) & 0xC0) == 0x80;
    };
    const std::uint8_t lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    std::uint8_t secondLow = 0x80, secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) secondLow = 0xA0;
        if (lead == 0xED) secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) secondLow = 0x90;
        if (lead == 0xF4) secondHigh = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < secondLow || byte(1) > secondHigh) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (!continuation(i)) return 0;
    }
    return length;
}

bool isUtf8(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = utf8SequenceLength(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

void appendEscapedByte(std::string& out, std::uint8_t byte) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    out += '%';
    out += digits[byte >> 4];
    out += digits[byte & 0x0F];
}

}  // namespace

std::string historyKey(std::string_view mountPath) {
    if (isUtf8(mountPath) && !mountPath.starts_with(kBytesMark)) return std::string(mountPath);
    std::string key(kBytesMark);
    while (!mountPath.empty()) {
        const std::size_t length = utf8SequenceLength(mountPath);
        if (length == 0 || mountPath.front() == '%') {
            appendEscapedByte(key, static_cast<std::uint8_t>(mountPath.front()));
            mountPath.remove_prefix(1);
        } else {
            key.append(mountPath.substr(0, length));
            mountPath.remove_prefix(length);
        }
    }
    return key;
}

}  // namespace plovermarch
