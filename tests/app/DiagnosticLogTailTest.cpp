#include <gtest/gtest.h>

#include <QStringList>

#include "app/DiagnosticLogTail.h"
#include "support/TempFolder.h"

namespace plovermarch::test {
namespace {

TEST(DiagnosticLogTailTest, KeepsTheLastEightyNonEmptyLines) {
    TempFolder folder;
    std::string log = "\n\n";
    for (int i = 1; i <= 100; ++i)
        log += "line " + std::to_string(i) + (i % 10 == 0 ? "\n\n\n" : "\n");
    writeTextFile(folder / "diagnostic.log", log);

    const std::optional<QString> tail = diagnosticLogTail(folder / "diagnostic.log");
    ASSERT_TRUE(tail);
    const QStringList lines = tail->split(u'\n');
    ASSERT_EQ(lines.size(), 80);
    EXPECT_EQ(lines.first(), "line 21");
    EXPECT_EQ(lines.last(), "line 100");
}

TEST(DiagnosticLogTailTest, AShortLogIsGivenWholeWithoutATrailingLineFeed) {
    TempFolder folder;
    writeTextFile(folder / "diagnostic.log", "[t] started | ü=1\n  \n[t] ended\n");
    EXPECT_EQ(diagnosticLogTail(folder / "diagnostic.log"),
              QString("[t] started | ü=1\n  \n[t] ended"));
}

TEST(DiagnosticLogTailTest, NothingToAttachGivesNone) {
    TempFolder folder;
    for (const std::string& content :
         {std::string(), std::string("\n\n\n"), std::string("ok\n\xff\xfe\n")}) {
        SCOPED_TRACE(content);
        writeTextFile(folder / "diagnostic.log", content);
        EXPECT_EQ(diagnosticLogTail(folder / "diagnostic.log"), std::nullopt);
    }
    EXPECT_EQ(diagnosticLogTail(folder / "missing.log"), std::nullopt);
    EXPECT_EQ(diagnosticLogTail(folder.path()), std::nullopt);
}

}  // namespace
}  // namespace plovermarch::test
