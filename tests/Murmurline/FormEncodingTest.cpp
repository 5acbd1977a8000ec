#include <gtest/gtest.h>

#include "FormEncoding.h"

namespace murmurline {
namespace {

TEST(FormEncodingTest, KeepsLettersMarksAndNumbersOfAnyScriptRawAndEscapesTheRest) {
    const std::pair<QString, QByteArray> cases[] = {
        {"Hello123", "Hello123"},
        {"-._~", "-._~"},
        {"é中٣²", "é中٣²"},
        {"e\u0301", "e\xcc\x81"},
        {" ", "%20"},
        {"+&=", "%2B%26%3D"},
        {"\n", "%0A"},
        {"@*/?#%", "%40%2A%2F%3F%23%25"},
        {"😀", "%F0%9F%98%80"},
        {"\u00a0", "%C2%A0"},
        {QString(QChar(0xD800)) + "abc", ""},
    };
    for (const auto& [text, encoded] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(formEncodeComponent(text), encoded);
    }
}

TEST(FormEncodingTest, JoinsPairsInOrderWithoutOuterSeparators) {
    EXPECT_EQ(formEncode({{"a b", "c&d"}, {"empty", ""}, {"x", "=y"}}),
              "a%20b=c%26d&empty=&x=%3Dy");
    EXPECT_EQ(formEncode({}), "");
}

}  // namespace
}  // namespace murmurline
