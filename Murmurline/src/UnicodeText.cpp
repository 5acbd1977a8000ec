/*
 * Hands QString's UTF-16 buffer straight to ICU for counting and decoding, and turns to a plain Qt
 * answer when ICU reports an error.
 */
#include "UnicodeText.h"

#include <unicode/ubrk.h>
#include <unicode/ustring.h>

#include <memory>

namespace murmurline {
namespace {

struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};

const UChar* utf16(const QString& text) { return reinterpret_cast<const UChar*>(text.utf16()); }

}  // namespace

int characterCount(const QString& text) {
    UErrorCode status = U_ZERO_ERROR;
    // The iterator reads the text's own buffer in place, so the text must stay alive and unchanged
    // until the loop ends.
    const std::unique_ptr<UBreakIterator, BreakIteratorCloser> boundaries(
        ubrk_open(UBRK_CHARACTER, "", utf16(text), static_cast<int32_t>(text.size()), &status));
    // Without ICU's rules, code units: never fewer than the characters.
    if (U_FAILURE(status)) return static_cast<int>(text.size());
    // Each step ends one cluster: "e" followed by U+0301 takes one step, an empty text none.
    int count = 0;
    while (ubrk_next(boundaries.get()) != UBRK_DONE) ++count;
    return count;
}

QString decodeUtf8(const QByteArray& bytes) {
    // Every byte gives at most one UTF-16 unit.
    QString text(bytes.size(), Qt::Uninitialized);
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(text.data()), static_cast<int32_t>(text.size()),
                         &length, bytes.constData(), static_cast<int32_t>(bytes.size()),
                         QChar::ReplacementCharacter, nullptr, &status);
    if (U_FAILURE(status)) return QString::fromUtf8(bytes);
    // Cuts the surplus: a two-byte "é" fills one of its two units.
    text.resize(length);
    return text;
}

}  // namespace murmurline
