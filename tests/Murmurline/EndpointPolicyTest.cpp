#include <gtest/gtest.h>

#include "EndpointPolicy.h"

namespace murmurline {
namespace {

TEST(EndpointPolicyTest, AcceptsHttpsAnywhereAndPlainHttpOnlyOnLoopback) {
    const std::pair<const char*, bool> cases[] = {
        {"https://feedback.example.com/feedback-submit.php", true},
        {"HTTPS://feedback.example.com/x", true},
        {"http://127.0.0.1:8080/feedback-submit.php", true},
        {"http://127.8.0.1/x", true},
        {"http://localhost:1234/x", true},
        {"http://[::1]:1234/x", true},
        {"http://feedback.example.com/feedback-submit.php", false},
        {"http://10.0.0.1/x", false},
        {"http://localhost.example.com/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///tmp/x", false},
        {"https://feedback.invalid/feedback-submit.php", false},
        {"/feedback-submit.php", false},
        {"", false},
    };
    for (const auto& [endpoint, usable] : cases) {
        SCOPED_TRACE(endpoint);
        const std::optional<FeedbackError> refusal = endpointRefusal(QUrl(endpoint));
        EXPECT_EQ(!refusal, usable);
        if (refusal) {
            EXPECT_EQ(refusal->kind, FeedbackError::Kind::unusableEndpoint);
        }
    }
}

TEST(EndpointPolicyTest, SaysWhetherTheAddressIsMissingOrInsecure) {
    EXPECT_EQ(endpointRefusal(QUrl("https://feedback.invalid/feedback-submit.php"))->message,
              "This build has no feedback address, so feedback can’t be sent.");
    EXPECT_EQ(endpointRefusal(QUrl("http://feedback.example.com/x"))->message,
              "Feedback is sent only over https, and this build’s address isn’t.");
}

}  // namespace
}  // namespace murmurline
