#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSysInfo>

#include "FeedbackEnvironment.h"
#include "FeedbackType.h"

namespace murmurline {
namespace {

TEST(FeedbackEnvironmentTest, AMissingOrNonTextVersionIsAQuestionMark) {
    EXPECT_EQ(FeedbackEnvironment::make(QString("1.2"), QString("45"), "6.1.0").versionLabel(),
              "1.2 (45)");
    EXPECT_EQ(FeedbackEnvironment::make(QString("1.2"), QVariant(), "6.1.0").versionLabel(),
              "1.2 (?)");
    EXPECT_EQ(FeedbackEnvironment::make(QVariant(12), QString(""), "6.1.0").versionLabel(),
              "? (?)");
}

TEST(FeedbackEnvironmentTest, CurrentReadsTheApplicationAndTheKernelRelease) {
    QCoreApplication::setApplicationVersion("2.0");
    qApp->setProperty("applicationBuild", QString("7"));
    const FeedbackEnvironment environment = FeedbackEnvironment::current();
    QCoreApplication::setApplicationVersion("");
    qApp->setProperty("applicationBuild", QVariant());

    EXPECT_EQ(environment, (FeedbackEnvironment{"2.0", "7", QSysInfo::kernelVersion()}));
    EXPECT_FALSE(environment.osVersion.isEmpty());
}

TEST(FeedbackTypeTest, OnlyExactRawValuesMakeAType) {
    for (const FeedbackType type : allFeedbackTypes)
        EXPECT_EQ(feedbackTypeFromRaw(rawValue(type)), type);
    EXPECT_EQ(feedbackTypeFromRaw("Bug"), std::nullopt);
    EXPECT_EQ(feedbackTypeFromRaw("bug "), std::nullopt);
    EXPECT_EQ(title(FeedbackType::feature), "Feature request");
}

}  // namespace
}  // namespace murmurline
