#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "FeedbackSubmitter.h"
#include "LoopbackHttpServer.h"
#include "SelfSignedIdentity.h"

namespace murmurline {
namespace {

using test::CannedReply;
using test::LoopbackHttpServer;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const FeedbackEnvironment environment{"1.2", "45", "6.1.0"};

FeedbackDraft featureDraft() {
    FeedbackDraft draft;
    draft.type = FeedbackType::feature;
    draft.title = "Hi there";
    draft.body = "a+b";
    draft.consent = true;
    return draft;
}

// Submits and waits for the completion; the outcome is none on success.
struct Submission {
    bool done = false;
    std::optional<FeedbackError> outcome;
};

std::shared_ptr<Submission> submitTo(const QUrl& endpoint, QObject* receiver,
                                     const FeedbackDraft& draft = featureDraft(),
                                     std::chrono::milliseconds timeout = defaultTransferTimeout,
                                     const QByteArray& trustedCertificates = {}) {
    auto submission = std::make_shared<Submission>();
    FeedbackSubmitter({"plovermarch", endpoint, Qt::red, {}}, environment, timeout,
                      trustedCertificates)
        .submit(draft, receiver, [submission](const std::optional<FeedbackError>& outcome) {
            submission->done = true;
            submission->outcome = outcome;
        });
    return submission;
}

std::optional<FeedbackError> outcomeFrom(const QUrl& endpoint,
                                         std::chrono::milliseconds timeout = 10s,
                                         const QByteArray& trustedCertificates = {}) {
    QObject receiver;
    const auto submission =
        submitTo(endpoint, &receiver, featureDraft(), timeout, trustedCertificates);
    EXPECT_TRUE(QTest::qWaitFor([&] { return submission->done; }, 20'000));
    return submission->outcome;
}

TEST(FeedbackSubmitterTest, PostsTheTenFieldsFormEncodedWithOneContentType) {
    LoopbackHttpServer server;
    server.setAnswer(CannedReply{201, "Created", "thanks", {}});
    EXPECT_EQ(outcomeFrom(server.url("/feedback-submit.php")), std::nullopt);

    ASSERT_EQ(server.requests().size(), 1);
    const test::RecordedRequest& request = server.requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/feedback-submit.php");
    EXPECT_EQ(request.headerValues("Content-Type"),
              QList<QByteArray>{"application/x-www-form-urlencoded; charset=utf-8"});
    EXPECT_EQ(request.body,
              "app=plovermarch&type=feature&title=Hi%20there&body=a%2Bb&reporter=&email="
              "&app_version=1.2%20%2845%29&os_version=6.1.0&consent=1&website=");
}

TEST(FeedbackSubmitterTest, SendsTheTitleAndBodyAsTypedWithTheAttachedLog) {
    LoopbackHttpServer server;
    FeedbackDraft draft = featureDraft();
    draft.title = " Ünïcode 中 ";
    draft.body = "line\n";
    draft.reporter = "Zoë";
    draft.email = "zoe@example.org";
    draft.attachLog = true;
    draft.attachedLog = "boot=1";
    QObject receiver;
    const auto submission = submitTo(server.url("/feedback-submit.php"), &receiver, draft);
    ASSERT_TRUE(QTest::qWaitFor([&] { return submission->done; }, 20'000));

    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(
        QString::fromUtf8(server.requests().first().body),
        "app=plovermarch&type=feature&title=%20Ünïcode%20中%20"
        "&body=line%0A%0A%0A---%20diagnostic%20log%20---%0Aboot%3D1&reporter=Zoë"
        "&email=zoe%40example.org&app_version=1.2%20%2845%29&os_version=6.1.0&consent=1&website=");
}

struct StatusCase {
    int status;
    QByteArray body;
    std::optional<FeedbackError> expected;
};

TEST(FeedbackSubmitterTest, TurnsTheReplyStatusIntoTheOutcome) {
    using Kind = FeedbackError::Kind;
    const StatusCase cases[] = {
        {200, "", std::nullopt},
        {201, "anything at all", std::nullopt},
        {399, "", std::nullopt},
        {429, "", FeedbackError{Kind::rateLimited, "Too many submissions — try later."}},
        {429, "Slow down, please.\n", FeedbackError{Kind::rateLimited, "Slow down, please."}},
        {400, "  \r\n \n", FeedbackError{Kind::rejected, "Submission was rejected."}},
        {404, "No such form here.", FeedbackError{Kind::rejected, "No such form here."}},
        {499, "", FeedbackError{Kind::rejected, "Submission was rejected."}},
        {500, "", FeedbackError{Kind::server, "Server error (500)."}},
        {503, " Down for maintenance ", FeedbackError{Kind::server, "Down for maintenance"}},
        {600, "", FeedbackError{Kind::server, "Server error (600)."}},
        {400, "bad \xff\xfe byte", FeedbackError{Kind::rejected, u"bad \uFFFD\uFFFD byte"_s}},
        {400, "cut \xe2\x82", FeedbackError{Kind::rejected, u"cut \uFFFD"_s}},
    };
    LoopbackHttpServer server;
    for (const StatusCase& row : cases) {
        SCOPED_TRACE(row.status);
        SCOPED_TRACE(row.body.toStdString());
        server.setAnswer(CannedReply{row.status, "Reason", row.body, {}});
        EXPECT_EQ(outcomeFrom(server.url("/feedback-submit.php")), row.expected);
    }
}

TEST(FeedbackSubmitterTest, ARedirectCountsAsDeliveredAndIsNotFollowed) {
    LoopbackHttpServer server;
    server.setAnswer(
        CannedReply{302, "Found", "", {{"Location", server.url("/elsewhere").toEncoded()}}});
    EXPECT_EQ(outcomeFrom(server.url("/feedback-submit.php")), std::nullopt);
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().target, "/feedback-submit.php");
}

TEST(FeedbackSubmitterTest, ARefusedConnectionIsANetworkFailureWithLibcurlsDescription) {
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    const std::optional<FeedbackError> outcome = outcomeFrom(
        QUrl(QStringLiteral("http://127.0.0.1:%1/feedback-submit.php").arg(closedPort)));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, FeedbackError::Kind::network);
    EXPECT_TRUE(
        outcome->message.startsWith(u"Failed to connect to 127.0.0.1 port %1"_s.arg(closedPort)))
        << outcome->message.toStdString();
}

struct NoReplyCase {
    const char* what;
    test::Answer answer;
    std::chrono::milliseconds timeout;
    QString message;
};

TEST(FeedbackSubmitterTest, EachSubmitPutsExactlyOneRequestOnTheWireWhateverTheServerDoes) {
    const NoReplyCase cases[] = {
        {"closes after reading", test::HangUp{}, 10s, "Empty reply from server"},
        {"answers with bytes that are not HTTP", test::NotHttp{"garbage\r\n\r\n"}, 10s,
         "No HTTP response."},
        {"answers with a broken status line", test::NotHttp{"HTTP/1.1 abc\r\n\r\n"}, 10s,
         "No HTTP response."},
        {"never answers", test::Stall{}, 300ms, "The request timed out."},
    };
    for (const NoReplyCase& row : cases) {
        SCOPED_TRACE(row.what);
        LoopbackHttpServer server;
        server.setAnswer(row.answer);
        const FeedbackError expected{FeedbackError::Kind::network, row.message};
        EXPECT_EQ(outcomeFrom(server.url("/feedback-submit.php"), row.timeout), expected);
        EXPECT_EQ(server.requests().size(), 1);
        EXPECT_EQ(outcomeFrom(server.url("/feedback-submit.php"), row.timeout), expected);
        EXPECT_EQ(server.requests().size(), 2);
    }
}

TEST(FeedbackSubmitterTest, AnOutcomeWhoseReceiverIsGoneIsDropped) {
    LoopbackHttpServer server;
    auto receiver = std::make_unique<QObject>();
    const auto orphan = submitTo(server.url("/feedback-submit.php"), receiver.get());
    receiver.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 20'000));
    // A later exchange with the same server ends after the first one was answered.
    EXPECT_EQ(outcomeFrom(server.url("/feedback-submit.php")), std::nullopt);
    EXPECT_FALSE(orphan->done);
}

TEST(FeedbackSubmitterTlsTest, AnUntrustedCertificateFailsTheExchangeBeforeAnythingIsSent) {
    const std::optional<test::SelfSignedIdentity> identity = test::makeSelfSignedIdentity();
    if (!identity) GTEST_SKIP() << "needs the openssl command to make a certificate";
    LoopbackHttpServer server(identity->serverConfiguration);
    const QUrl endpoint = server.url("/feedback-submit.php");

    const std::optional<FeedbackError> untrusted = outcomeFrom(endpoint);
    ASSERT_TRUE(untrusted);
    EXPECT_EQ(untrusted->kind, FeedbackError::Kind::network);
    EXPECT_TRUE(untrusted->message.contains("SSL")) << untrusted->message.toStdString();
    EXPECT_TRUE(server.requests().isEmpty());

    // The same server once its certificate is trusted: the refusal above was the certificate's.
    EXPECT_EQ(outcomeFrom(endpoint, 10s, identity->certificate.toPem()), std::nullopt);
    EXPECT_EQ(server.requests().size(), 1);
}

// The usual proxy variables send every connection the submitter would open through the
// recording server, so a refused endpoint shows that nothing was attempted.
class ProxiedSubmission : public testing::Test {
protected:
    void SetUp() override {
        server_.setAnswer(CannedReply{403, "Forbidden", "", {}});
        const QByteArray proxy = "http://127.0.0.1:" + QByteArray::number(server_.port());
        for (const char* name : proxyVariables) qputenv(name, proxy);
    }
    void TearDown() override {
        for (const char* name : proxyVariables) qunsetenv(name);
    }

    static constexpr const char* proxyVariables[] = {"http_proxy", "https_proxy"};
    LoopbackHttpServer server_;
};

TEST_F(ProxiedSubmission, AnHttpsEndpointElsewhereIsTried) {
    const std::optional<FeedbackError> outcome =
        outcomeFrom(QUrl("https://feedback.example.com/feedback-submit.php"));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->kind, FeedbackError::Kind::network);
    ASSERT_EQ(server_.requests().size(), 1);
    EXPECT_EQ(server_.requests().first().method, "CONNECT");
}

TEST_F(ProxiedSubmission, PlainHttpToAnotherHostIsRefusedWithoutAConnection) {
    for (const char* endpoint :
         {"http://feedback.example.com/feedback-submit.php",
          "https://feedback.invalid/feedback-submit.php", "ftp://127.0.0.1/x"}) {
        SCOPED_TRACE(endpoint);
        const std::optional<FeedbackError> outcome = outcomeFrom(QUrl(endpoint));
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->kind, FeedbackError::Kind::unusableEndpoint);
    }
    EXPECT_EQ(server_.connectionCount(), 0);
}

}  // namespace
}  // namespace murmurline
