#pragma once
// Why a report was not delivered, with the sentence the form shows for it.

#include <QString>

namespace murmurline {

struct FeedbackError {
    enum class Kind {
        network,           // no HTTP reply: transport failure, time-out, not HTTP
        rejected,          // 400-499 except 429
        rateLimited,       // 429
        server,            // any other status outside 200-399
        unusableEndpoint,  // the configured endpoint may not receive reports; nothing was sent
    };

    Kind kind;
    QString message;

    bool operator==(const FeedbackError&) const = default;
};

}  // namespace murmurline
