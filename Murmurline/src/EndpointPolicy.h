#pragma once
// Where reports may go: an https endpoint, or plain http on a loopback host (a local test
// server). A build without a real endpoint carries a placeholder on the reserved ".invalid"
// domain; it may not receive reports either.

#include <QUrl>
#include <optional>

#include "FeedbackError.h"

namespace murmurline {

// None when reports may be sent to the endpoint, else the unusableEndpoint error saying why.
std::optional<FeedbackError> endpointRefusal(const QUrl& endpoint);

}  // namespace murmurline
