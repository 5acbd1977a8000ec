#include <gtest/gtest.h>

#include "UnicodeText.h"

namespace murmurline {
namespace {

using namespace Qt::StringLiterals;

TEST(UnicodeTextTest, CountsCharactersAsPeopleSeeThem) {
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"abc", 3},
        {"e\u0301x", 2},       // combining accent
        {"e\u0323\u0302", 1},  // two marks on one letter
        {"\r\n", 1},
        {"\r\n\n", 2},
        {"किताब 👍🏽", 5},  // Devanagari, then a skin tone
        {"বাংলা 👋🏾", 4},  // Bengali
        {"தமிழ் 👍🏽", 5},  // Tamil
        {"ไทย 👍🏽", 5},        // Thai
        {"น้ำ", 1},                        // Thai letter with two marks
        {"👍🏽", 1},
        {"👨‍👩‍👧‍👦", 1},  // ZWJ family
        {"👩🏽‍💻", 1},            // skin tone inside a ZWJ sequence
        {"🏳️‍🌈", 1},
        {"1️⃣", 1},  // keycap
        {"🎉🇯🇵", 2},      // flag after an emoji
        {"🇯🇵🇩🇪", 2},
        {"🇯🇵🇩", 2},                 // a lone regional indicator
        {"한국어", 3},              // Hangul syllables
        {"\u1112\u1161\u11AB", 1},  // one syllable of conjoining jamo
    };
    for (const auto& [text, count] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(characterCount(QString::fromUtf8(text)), count);
    }
}

TEST(UnicodeTextTest, DecodesUtf8ReplacingEachMaximalInvalidSubpartOnce) {
    const std::pair<QByteArray, QString> cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"\xe2\x82\xac", u"€"_s},
        {"\xe2\x82", u"\uFFFD"_s},        // cut off at the end
        {"\xe2\x82x", u"\uFFFDx"_s},      // cut off in mid-text
        {"x\xf0\x9f\x91", u"x\uFFFD"_s},  // four-byte sequence cut off
        {"\x80", u"\uFFFD"_s},            // lone continuation byte
        {"\x80\xbf", u"\uFFFD\uFFFD"_s},
        {"\xc0\xaf", u"\uFFFD\uFFFD"_s},                      // overlong "/"
        {"\xe0\x80\xaf", u"\uFFFD\uFFFD\uFFFD"_s},            // overlong, three bytes
        {"\xed\xa0\x80", u"\uFFFD\uFFFD\uFFFD"_s},            // a surrogate
        {"\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"_s},  // above U+10FFFF
        {"\xff\xfe", u"\uFFFD\uFFFD"_s},
        {QByteArray::fromHex("61 F1 80 80 E1 80 C2 62 80 63 80 BF 64"),
         u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"_s},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(bytes.toHex(' ').toStdString());
        EXPECT_EQ(decodeUtf8(bytes), text);
    }
}

}  // namespace
}  // namespace murmurline
