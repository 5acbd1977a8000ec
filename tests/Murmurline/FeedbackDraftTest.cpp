#include <gtest/gtest.h>

#include "FeedbackDraft.h"
#include "MixedScriptText.h"

namespace murmurline {
namespace {

QString repeated(const QString& piece, int times) { return piece.repeated(times); }

FeedbackDraft sendable() {
    FeedbackDraft draft;
    draft.title = "Crash on start";
    draft.body = "It crashed.";
    draft.consent = true;
    return draft;
}

struct ValidationCase {
    const char* what;
    FeedbackDraft draft;
    std::optional<QString> message;
};

FeedbackDraft with(std::function<void(FeedbackDraft&)> change) {
    FeedbackDraft draft = sendable();
    change(draft);
    return draft;
}

TEST(FeedbackDraftTest, ReportsTheFirstBrokenRule) {
    const QString consentMessage = "Please tick the box so it can be listed publicly.";
    const ValidationCase cases[] = {
        {"new draft", FeedbackDraft{}, "Add a short title."},
        {"title only", with([](auto& d) {
             d.body.clear();
             d.consent = false;
         }),
         "Describe what happened."},
        {"no consent", with([](auto& d) { d.consent = false; }), consentMessage},
        {"sendable", sendable(), std::nullopt},
        {"blank title", with([](auto& d) { d.title = " \n\t "; }), "Add a short title."},
        {"title 120 inside spaces",
         with([&](auto& d) { d.title = "  " + repeated("x", 120) + "\n"; }), std::nullopt},
        {"title 121", with([&](auto& d) { d.title = repeated("x", 121); }),
         "Title is too long (max 120)."},
        {"title 120 emoji with skin tone",
         with([&](auto& d) { d.title = repeated("👍🏽", 120); }), std::nullopt},
        {"title 121 emoji", with([&](auto& d) { d.title = repeated("👍🏽", 121); }),
         "Title is too long (max 120)."},
        {"title 120 combining", with([&](auto& d) { d.title = repeated("e\u0301", 120); }),
         std::nullopt},
        {"title 121 combining", with([&](auto& d) { d.title = repeated("e\u0301", 121); }),
         "Title is too long (max 120)."},
        {"title 120 of mixed scripts",
         with([&](auto& d) { d.title = " " + test::mixedScriptText(120) + " "; }), std::nullopt},
        {"title 121 of mixed scripts", with([&](auto& d) { d.title = test::mixedScriptText(121); }),
         "Title is too long (max 120)."},
        {"long title and no body", with([&](auto& d) {
             d.title = repeated("x", 121);
             d.body.clear();
         }),
         "Title is too long (max 120)."},
        {"body of line breaks", with([](auto& d) { d.body = "\n\n\r\n"; }),
         "Describe what happened."},
        {"body 5000", with([&](auto& d) { d.body = repeated("y", 5000); }), std::nullopt},
        {"body 5001", with([&](auto& d) { d.body = repeated("y", 5001); }),
         "Description is too long (max 5000)."},
        {"name 40", with([&](auto& d) { d.reporter = repeated("n", 40); }), std::nullopt},
        {"name 41", with([&](auto& d) { d.reporter = repeated("n", 41); }),
         "Name is too long (max 40)."},
        {"name of 41 spaces", with([&](auto& d) { d.reporter = repeated(" ", 41); }),
         "Name is too long (max 40)."},
        {"name 40 emoji", with([&](auto& d) { d.reporter = repeated("🇩🇪", 40); }), std::nullopt},
        {"name 40 of mixed scripts", with([&](auto& d) { d.reporter = test::mixedScriptText(40); }),
         std::nullopt},
        {"name 41 of mixed scripts", with([&](auto& d) { d.reporter = test::mixedScriptText(41); }),
         "Name is too long (max 40)."},
        {"long name, no consent", with([&](auto& d) {
             d.reporter = repeated("n", 41);
             d.consent = false;
         }),
         "Name is too long (max 40)."},
        {"no e-mail", with([](auto& d) { d.email.clear(); }), std::nullopt},
        {"e-mail without a dot", with([](auto& d) { d.email = "me@host"; }),
         "That email looks off."},
        {"e-mail of spaces", with([](auto& d) { d.email = "   "; }), "That email looks off."},
        {"bad e-mail, no consent", with([](auto& d) {
             d.email = "me";
             d.consent = false;
         }),
         "That email looks off."},
    };
    for (const ValidationCase& row : cases) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.draft.validationError(), row.message);
        EXPECT_EQ(row.draft.isValid(), !row.message);
    }
}

TEST(FeedbackDraftTest, OnlyConsentMissingWhenEverythingElsePasses) {
    EXPECT_TRUE(with([](auto& d) { d.consent = false; }).onlyConsentMissing());
    EXPECT_FALSE(sendable().onlyConsentMissing());
    EXPECT_FALSE(FeedbackDraft{}.onlyConsentMissing());
    EXPECT_FALSE(with([](auto& d) {
                     d.consent = false;
                     d.reporter = QString(41, u'n');
                 }).onlyConsentMissing());
}

TEST(FeedbackDraftTest, EmailShape) {
    const std::pair<const char*, bool> cases[] = {
        {"a@b.c", true},    {"a@.b", true},    {"a@b@c.d", true}, {"a@b.c.d", true},
        {"a\t@b.c", true},  {"@b.c", false},   {"a@b.", false},   {"a@bc", false},
        {"a b@c.d", false}, {"a@b.c ", false}, {"abc", false},    {"", false},
    };
    for (const auto& [text, plausible] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(isPlausibleEmail(QString::fromUtf8(text)), plausible);
    }
}

TEST(FeedbackDraftTest, ComposedBodyAppendsOnlyAnAttachedNonEmptyLog) {
    FeedbackDraft draft = sendable();
    draft.body = " As typed \n";
    draft.attachedLog = "12:00 started";
    EXPECT_EQ(draft.composedBody(), " As typed \n");
    draft.attachLog = true;
    EXPECT_EQ(draft.composedBody(), " As typed \n\n\n--- diagnostic log ---\n12:00 started");
    draft.attachedLog = "";
    EXPECT_EQ(draft.composedBody(), " As typed \n");
    draft.attachedLog.reset();
    EXPECT_EQ(draft.composedBody(), " As typed \n");
}

}  // namespace
}  // namespace murmurline
