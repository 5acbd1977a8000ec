/*
 * Checks by table which strings citationLink accepts: the scheme must be lowercase http or https
 * at the very first character, and a space anywhere in the address rejects it.
 */
#include <gmock/gmock.h>

#include "screens/results/CitationLink.h"

namespace plovermarch {
namespace {

TEST(CitationLink, OnlyWholeHttpAndHttpsAddressesAreLinks) {
    struct Case {
        const char* url;
        bool link;
    };
    const Case cases[] = {
        {"https://www.example.org/storage/latency", true},
        {"http://example.org/a?b=c#d", true},
        {"docs/research/latency.md", false},
        {"/docs/research/latency.md", false},
        {"HTTP://example.org", false},
        {"Https://example.org", false},
        {"ftp://example.org/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {" https://example.org", false},
        {"https://exa mple.org/", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(citationLink(c.url).has_value(), c.link) << c.url;
    // An accepted address comes back unchanged. The dereference relies on this form being
    // accepted, as the table checks.
    EXPECT_EQ(citationLink("https://example.org/x")->toString().toStdString(),
              "https://example.org/x");
}

}  // namespace
}  // namespace plovermarch
