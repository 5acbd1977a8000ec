#pragma once
// A text of exactly the given number of user-perceived characters that mixes scripts with
// marks, emoji with skin tones, a ZWJ family, a flag next to an emoji and Hangul: what a
// length rule must count as people do.

#include <QString>
#include <QStringList>

namespace murmurline::test {

inline QString mixedScriptText(int characters) {
    static const QStringList oneCharacterEach = {
        "कि", "ता", "ब",        "বাং",      "লা",
        "த",  "மி", "ழ்",        "ไ",        "ท",
        "ย",  "น้ำ", "👍🏽", "👋🏾", "👨‍👩‍👧‍👦",
        "🇯🇵", "🎉",  "한",       "e\u0301",
    };
    QString text;
    for (int i = 0; i < characters; ++i) text += oneCharacterEach[i % oneCharacterEach.size()];
    return text;
}

}  // namespace murmurline::test
