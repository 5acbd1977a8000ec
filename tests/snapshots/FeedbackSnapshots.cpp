// The feedback form in each of its phases, driven as a user would against a loopback server.

#include <QTest>

#include "ConsentToggle.h"
#include "FeedbackFormDriver.h"
#include "FeedbackView.h"
#include "LoopbackHttpServer.h"
#include "Snapshot.h"

namespace plovermarch::snapshots {
namespace {

using murmurline::FeedbackConfig;
using murmurline::FeedbackView;
using murmurline::test::CannedReply;
using murmurline::test::LoopbackHttpServer;

const QSize formSize(460, 540);

// Lives as long as the process, so a view can keep its exchange open while it is drawn.
LoopbackHttpServer& server() {
    static LoopbackHttpServer instance;
    return instance;
}

std::unique_ptr<FeedbackView> form(const QUrl& endpoint, bool withLog = true) {
    murmurline::LogProvider log;
    if (withLog) log = [] { return std::optional<QString>("12:00:01 run started"); };
    const FeedbackConfig config{"plovermarch", endpoint, QColor("#E68033"), log};
    return std::make_unique<FeedbackView>(
        config, murmurline::FeedbackEnvironment{"1.4", "212", "6.1.0-18-amd64"}, nullptr);
}

std::unique_ptr<QWidget> sentWith(murmurline::test::Answer answer,
                                  std::function<bool(const FeedbackView&)> until) {
    server().setAnswer(std::move(answer));
    auto view = form(server().url("/feedback-submit.php"));
    murmurline::test::fillSendable(*view);
    view->send();
    if (!QTest::qWaitFor([&] { return until(*view); }, 10'000))
        qWarning("the feedback form did not reach its phase");
    return view;
}

using Kind = murmurline::FeedbackPhase::Kind;

// The consent highlight fades in; the picture shows it in full.
std::unique_ptr<QWidget> withSettledConsent(std::unique_ptr<FeedbackView> view) {
    const auto* consent = view->findChild<murmurline::ConsentToggle*>();
    if (!QTest::qWaitFor([&] { return consent->highlightLevel() == 1.0; }, 2000))
        qWarning("no consent highlight");
    return view;
}

const Registration empty{"feedback-form-empty", formSize,
                         [] { return form(server().url("/feedback-submit.php")); }};

const Registration halfFilled{
    "feedback-form-half-filled", formSize, [] {
        auto view = form(server().url("/feedback-submit.php"));
        murmurline::test::typeLine(*view, "title", "Trend chart misses the newest run");
        murmurline::test::typeDescription(
            *view, "After the third run on the same drive the chart\nstops at the second one.");
        return withSettledConsent(std::move(view));
    }};

const Registration consentMissing{
    "feedback-form-consent-missing", formSize, [] {
        auto view = form(server().url("/feedback-submit.php"), false);
        murmurline::test::typeLine(*view, "title", "Trend chart misses the newest run");
        murmurline::test::typeDescription(*view,
                                          "After the third run the chart stops at the second one.");
        murmurline::test::typeLine(*view, "email", "ada@example.org");
        return withSettledConsent(std::move(view));
    }};

const Registration sending{
    "feedback-form-sending", formSize, [] {
        return sentWith(murmurline::test::Stall{},
                        [](const FeedbackView& v) { return v.phase().kind == Kind::sending; });
    }};

const Registration failed{
    "feedback-form-failed", formSize, [] {
        return sentWith(
            CannedReply{
                503,
                "Unavailable",
                "The feedback board is being moved to a new server tonight; please send your "
                "report again tomorrow morning, when everything is back.\n<b>Thanks</b>",
                {}},
            [](const FeedbackView& v) { return v.phase().kind == Kind::failed; });
    }};

const Registration sent{"feedback-form-sent", formSize, [] {
                            return sentWith(
                                CannedReply{201, "Created", "", {}},
                                [](const FeedbackView& v) { return v.phase().kind == Kind::sent; });
                        }};

const Registration cannotSend{
    "feedback-form-no-endpoint", formSize,
    [] { return form(QUrl("https://feedback.invalid/feedback-submit.php"), false); }};

}  // namespace
}  // namespace plovermarch::snapshots
