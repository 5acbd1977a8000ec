#pragma once
// Text as people read it, by ICU's rules: the length of a text in user-perceived characters
// (extended grapheme clusters), and outside bytes decoded as UTF-8. Pure; any thread.

#include <QByteArray>
#include <QString>

namespace murmurline {

// The number of grapheme clusters: an emoji with its skin tone, a flag, a letter with its
// marks each count as one.
int characterCount(const QString& text);

// The bytes as UTF-8, each maximal invalid subpart replaced by one U+FFFD (a cut-off sequence
// gives one mark, a stray continuation byte one of its own).
QString decodeUtf8(const QByteArray& bytes);

}  // namespace murmurline
