#include <gtest/gtest.h>

#include <QCheckBox>
#include <QTest>

#include "ConsentToggle.h"
#include "FeedbackFormDriver.h"
#include "FeedbackView.h"
#include "LoopbackHttpServer.h"
#include "MixedScriptText.h"
#include "ProminentButton.h"

namespace murmurline {
namespace {

using test::CannedReply;
using test::click;
using test::field;
using test::footerText;
using test::LoopbackHttpServer;
using test::typeLine;
using Kind = FeedbackPhase::Kind;

const QColor accent("#E68033");
const FeedbackEnvironment environment{"1.4", "212", "6.1.0"};

class FeedbackViewTest : public testing::Test {
protected:
    std::unique_ptr<FeedbackView> makeView(LogProvider log = {}) {
        auto view = std::make_unique<FeedbackView>(
            FeedbackConfig{"plovermarch", server_.url("/feedback-submit.php"), accent,
                           std::move(log)},
            environment, [this] { ++closes_; }, std::chrono::milliseconds(300));
        view->resize(460, 540);
        view->show();
        return view;
    }

    static QAbstractButton* sendButton(const QWidget& view) {
        return field<QAbstractButton>(view, "send");
    }
    static QColor footerColor(const QWidget& view) {
        return field<QWidget>(view, "message")->palette().color(QPalette::WindowText);
    }

    LoopbackHttpServer server_;
    int closes_ = 0;
};

TEST_F(FeedbackViewTest, ValidatesAsTheUserTypes) {
    const auto view = makeView();
    EXPECT_EQ(footerText(*view), "Add a short title.");
    EXPECT_FALSE(sendButton(*view)->isEnabled());
    EXPECT_NE(footerColor(*view), accent);

    typeLine(*view, "title", "Crash");
    EXPECT_EQ(footerText(*view), "Describe what happened.");
    test::typeDescription(*view, "It crashed.");
    EXPECT_EQ(footerText(*view), "Please tick the box so it can be listed publicly.");
    EXPECT_EQ(footerColor(*view), accent);

    auto* consent = view->findChild<ConsentToggle*>();
    EXPECT_TRUE(QTest::qWaitFor([&] { return consent->highlightLevel() == 1.0; }, 2000));
    click(*view, "consent");
    EXPECT_TRUE(QTest::qWaitFor([&] { return consent->highlightLevel() == 0.0; }, 2000));
    EXPECT_EQ(footerText(*view), "");
    EXPECT_TRUE(sendButton(*view)->isEnabled());
    EXPECT_EQ(view->draft().title, "Crash");
    EXPECT_EQ(view->draft().body, "It crashed.");
}

TEST_F(FeedbackViewTest, MeasuresTheTitleInCharactersAsPeopleSeeThem) {
    const auto view = makeView();
    test::pasteLine(*view, "title", test::mixedScriptText(120));
    test::typeDescription(*view, "It crashed.");
    click(*view, "consent");
    EXPECT_EQ(footerText(*view), "");
    EXPECT_TRUE(sendButton(*view)->isEnabled());

    test::pasteLine(*view, "title", "👍🏽");
    EXPECT_EQ(footerText(*view), "Title is too long (max 120).");
    EXPECT_FALSE(sendButton(*view)->isEnabled());
}

TEST_F(FeedbackViewTest, ALongNameIsNotAConsentProblem) {
    const auto view = makeView();
    typeLine(*view, "title", "Crash");
    test::typeDescription(*view, "It crashed.");
    EXPECT_TRUE(view->findChild<ConsentToggle*>()->isHighlighted());
    typeLine(*view, "reporter", QString(41, u'n'));
    EXPECT_EQ(footerText(*view), "Name is too long (max 40).");
    EXPECT_NE(footerColor(*view), accent);
    EXPECT_FALSE(view->findChild<ConsentToggle*>()->isHighlighted());
}

TEST_F(FeedbackViewTest, OffersTheLogOnlyWithAProviderAndCapturesItAtEachSwitchOn) {
    EXPECT_EQ(field<QCheckBox>(*makeView(), "attachLog"), nullptr);

    int calls = 0;
    const auto view =
        makeView([&calls]() -> std::optional<QString> { return QString("line %1").arg(++calls); });
    click(*view, "attachLog");
    EXPECT_EQ(view->draft().attachedLog, "line 1");
    EXPECT_TRUE(view->draft().attachLog);
    click(*view, "attachLog");
    EXPECT_EQ(view->draft().attachedLog, std::nullopt);
    click(*view, "attachLog");
    EXPECT_EQ(view->draft().attachedLog, "line 2");

    const auto silent = makeView([] { return std::optional<QString>(); });
    click(*silent, "attachLog");
    EXPECT_TRUE(silent->draft().attachLog);
    EXPECT_EQ(silent->draft().attachedLog, std::nullopt);
}

TEST_F(FeedbackViewTest, AFeatureRequestSentShowsItsThanks) {
    server_.setAnswer(CannedReply{201, "Created", "", {}});
    const auto view = makeView();
    test::fillSendable(*view);
    click(*view, "type-feature");
    click(*view, "send");
    EXPECT_EQ(view->phase().kind, Kind::sending);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->phase().kind == Kind::sent; }, 10'000));
    EXPECT_EQ(field<QLabel>(*view, "thanks")->text(), "Thanks — your feature request was sent.");
    EXPECT_TRUE(field<QWidget>(*view, "thanks")->isVisible());
    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_TRUE(server_.requests().first().body.startsWith("app=plovermarch&type=feature&"));

    click(*view, "done");
    EXPECT_EQ(closes_, 1);
}

TEST_F(FeedbackViewTest, AFailureStaysUntilTheNextSend) {
    server_.setAnswer(CannedReply{429, "Too Many Requests", "", {}});
    const auto view = makeView();
    test::fillSendable(*view);
    click(*view, "send");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->phase().kind == Kind::failed; }, 10'000));
    EXPECT_EQ(footerText(*view), "Too many submissions — try later.");
    EXPECT_EQ(footerColor(*view), QColor(0xFF, 0x3B, 0x30));

    field<QLineEdit>(*view, "title")->clear();
    EXPECT_EQ(footerText(*view), "Too many submissions — try later.");
    typeLine(*view, "title", "Again");
    server_.setAnswer(test::Stall{});
    click(*view, "send");
    EXPECT_EQ(sendButton(*view)->text(), "Sending…");
    EXPECT_FALSE(sendButton(*view)->isEnabled());
    EXPECT_EQ(footerText(*view), "");
}

struct NoReplyCase {
    const char* what;
    test::Answer answer;
    QString message;
};

TEST_F(FeedbackViewTest, EachSendPutsOneRequestOnTheWireAndShowsWhyNoReplyCame) {
    const NoReplyCase cases[] = {
        {"closes after reading", test::HangUp{}, "Empty reply from server"},
        {"answers with bytes that are not HTTP", test::NotHttp{"garbage\r\n\r\n"},
         "No HTTP response."},
        {"never answers", test::Stall{}, "The request timed out."},
    };
    for (const NoReplyCase& row : cases) {
        SCOPED_TRACE(row.what);
        server_.setAnswer(row.answer);
        const auto view = makeView();
        test::fillSendable(*view);
        const qsizetype before = server_.requests().size();
        for (qsizetype press = 1; press <= 2; ++press) {
            click(*view, "send");
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return view->phase().kind == Kind::failed; }, 10'000));
            EXPECT_EQ(server_.requests().size(), before + press);
            EXPECT_EQ(footerText(*view), row.message);
            EXPECT_EQ(footerColor(*view), QColor(0xFF, 0x3B, 0x30));
        }
    }
}

TEST_F(FeedbackViewTest, AServerReplyIsShownAsPlainTextInAtMostTwoLines) {
    server_.setAnswer(
        CannedReply{400,
                    "Bad Request",
                    "<b>Refused</b>\n" + QByteArray("because ").repeated(60) + "\nend",
                    {}});
    const auto view = makeView();
    test::fillSendable(*view);
    click(*view, "send");
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->phase().kind == Kind::failed; }, 10'000));
    const auto* message = field<TwoLineLabel>(*view, "message");
    EXPECT_EQ(message->textFormat(), Qt::PlainText);
    EXPECT_TRUE(message->fullText().startsWith("<b>Refused</b> because because"));
    EXPECT_TRUE(message->fullText().endsWith("because end"));
    const QStringList shown = message->text().split(u'\n');
    EXPECT_EQ(shown.size(), 2);
    EXPECT_TRUE(shown.last().endsWith(u'…'));
}

TEST_F(FeedbackViewTest, CancelWorksWhileSending) {
    server_.setAnswer(test::Stall{});
    auto view = makeView();
    test::fillSendable(*view);
    click(*view, "send");
    ASSERT_TRUE(QTest::qWaitFor([&] { return server_.requests().size() == 1; }, 10'000));
    EXPECT_TRUE(field<QAbstractButton>(*view, "cancel")->isEnabled());
    click(*view, "cancel");
    EXPECT_EQ(closes_, 1);
    // The exchange outlives the view; its end must not reach it.
    view.reset();
    QTest::qWait(0);
}

TEST_F(FeedbackViewTest, ShowsTheVersionsInTheHeader) {
    const auto view = makeView();
    bool found = false;
    for (const QLabel* label : view->findChildren<QLabel*>())
        found |= label->text() == "v1.4 (212) · Linux 6.1.0";
    EXPECT_TRUE(found);
}

}  // namespace
}  // namespace murmurline
