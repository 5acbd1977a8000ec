#include <gmock/gmock.h>

#include <QTest>

#include "app/SingleInstance.h"
#include "support/TempFolder.h"

namespace plovermarch {
namespace {

TEST(SingleInstanceTest, ALaterStartStopsAtTheLockAndBringsTheFirstForward) {
    test::TempFolder data;
    auto first = SingleInstance::claim(data.path() / "Plovermarch");
    ASSERT_NE(first, nullptr);
    int activations = 0;
    QObject::connect(first.get(), &SingleInstance::activationRequested, [&] { ++activations; });

    EXPECT_EQ(SingleInstance::claim(data.path() / "Plovermarch"), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return activations == 1; }));

    // Once the first has gone, the next start is the one instance.
    first.reset();
    EXPECT_NE(SingleInstance::claim(data.path() / "Plovermarch"), nullptr);
}

TEST(SingleInstanceTest, AFolderThatCannotHoldALockNeverKeepsTheApplicationFromStarting) {
    test::TempFolder data;
    test::writeTextFile(data.path() / "file", "not a folder");
    EXPECT_NE(SingleInstance::claim(data.path() / "file" / "Plovermarch"), nullptr);
    EXPECT_NE(SingleInstance::claim(data.path() / "file" / "Plovermarch"), nullptr);
}

}  // namespace
}  // namespace plovermarch
