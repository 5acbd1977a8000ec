#include <gtest/gtest.h>

#include <QFontMetrics>

#include "FeedbackFormRules.h"
#include "TwoLineLabel.h"

namespace murmurline {
namespace {

using Kind = FeedbackPhase::Kind;
using Tone = FooterMessage::Tone;

FeedbackDraft draftWith(const char* title, const char* body, bool consent,
                        const char* reporter = "") {
    FeedbackDraft draft;
    draft.title = title;
    draft.body = body;
    draft.consent = consent;
    draft.reporter = reporter;
    return draft;
}

TEST(FeedbackFormRulesTest, FooterSendAndConsentFollowTheDraftAndThePhase) {
    const FeedbackError noAddress{FeedbackError::Kind::unusableEndpoint, "No address."};
    const QString circle = "exclamationmark.circle.fill";
    const QString triangle = "exclamationmark.triangle";
    const QString consentText = "Please tick the box so it can be listed publicly.";
    struct Case {
        const char* what;
        FeedbackDraft draft;
        FeedbackPhase phase;
        std::optional<FeedbackError> refusal;
        FeedbackFormState expected;
    };
    const Case cases[] = {
        {"fresh",
         FeedbackDraft{},
         {},
         {},
         {FooterMessage{"Add a short title.", circle, Tone::secondary}, false, "Send", false,
          false}},
        {"only consent missing",
         draftWith("t", "b", false),
         {},
         {},
         {FooterMessage{consentText, circle, Tone::accent}, false, "Send", true, false}},
        {"long name and no consent",
         draftWith("t", "b", false, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"),
         {},
         {},
         {FooterMessage{"Name is too long (max 40).", circle, Tone::secondary}, false, "Send",
          false, false}},
        {"ready", draftWith("t", "b", true), {}, {}, {std::nullopt, true, "Send", false, false}},
        {"sending",
         draftWith("t", "b", true),
         {Kind::sending, {}},
         {},
         {std::nullopt, false, "Sending…", false, false}},
        {"failed hides validation",
         draftWith("", "b", true),
         FeedbackPhase::failed("Slow down."),
         {},
         {FooterMessage{"Slow down.", triangle, Tone::failure}, false, "Send", false, false}},
        {"failed can send again",
         draftWith("t", "b", true),
         FeedbackPhase::failed("Slow down."),
         {},
         {FooterMessage{"Slow down.", triangle, Tone::failure}, true, "Send", false, false}},
        {"sent",
         draftWith("t", "b", true),
         {Kind::sent, {}},
         {},
         {std::nullopt, true, "Send", false, true}},
        {"no endpoint",
         draftWith("t", "b", true),
         {},
         noAddress,
         {FooterMessage{"No address.", triangle, Tone::failure}, false, "Send", false, false}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(feedbackFormState(row.draft, row.phase, row.refusal), row.expected);
    }
}

TEST(FeedbackFormRulesTest, ThanksNameTheTypeInLowerCase) {
    EXPECT_EQ(thanksText(FeedbackType::bug), "Thanks — your bug was sent.");
    EXPECT_EQ(thanksText(FeedbackType::feature), "Thanks — your feature request was sent.");
    EXPECT_EQ(thanksText(FeedbackType::question), "Thanks — your question was sent.");
}

TEST(FeedbackFormRulesTest, AServerMessageBecomesOnePlainParagraph) {
    EXPECT_EQ(footerParagraph("  Try again\r\n\tlater.\n\x07"), "Try again later.");
    EXPECT_EQ(footerParagraph("👨‍👩‍👧 <b>ok</b>"), "👨‍👩‍👧 <b>ok</b>");
    EXPECT_EQ(footerParagraph("\n\n"), "");
}

TEST(FeedbackFormRulesTest, ALongMessageIsCutToTwoLinesEndingInAnEllipsis) {
    QFont font;
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const QString longText = QString("word ").repeated(200).trimmed();
    const QString shown = elidedToLines(longText, font, 200, 2);
    const QStringList lines = shown.split(u'\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(u'…'));
    for (const QString& line : lines) EXPECT_LE(metrics.horizontalAdvance(line), 200);
    EXPECT_EQ(elidedToLines("Short.", font, 200, 2), "Short.");
}

}  // namespace
}  // namespace murmurline
