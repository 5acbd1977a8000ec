#include <gtest/gtest.h>

#include <QTest>
#include <atomic>
#include <thread>

#include "HttpExchange.h"
#include "LoopbackHttpServer.h"

namespace murmurline {
namespace {

using namespace std::chrono_literals;

// What quitting the application does to an exchange still running: it ends without waiting
// for the server or the time-out.
TEST(HttpExchangeTest, AStopRequestEndsAnExchangeTheServerNeverAnswers) {
    test::LoopbackHttpServer server;
    server.setAnswer(test::Stall{});
    const HttpRequest request{
        server.url("/feedback-submit.php").toEncoded(), "text/plain", "x", 60s, {}};
    std::atomic<bool> ended = false;
    HttpOutcome outcome;
    std::jthread exchange([&](std::stop_token stop) {
        outcome = performHttpExchange(request, stop);
        ended = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 1; }, 20'000));
    exchange.request_stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.load(); }, 20'000));
    ASSERT_TRUE(std::holds_alternative<TransportFailure>(outcome));
    EXPECT_EQ(std::get<TransportFailure>(outcome).kind, TransportFailure::Kind::stopped);
}

}  // namespace
}  // namespace murmurline
