#pragma once
// Sends one report as one form-encoded HTTP POST and turns the reply into success or a
// FeedbackError. Each submit makes one exchange on a thread of its own, with nothing shared or
// kept: exactly one request per submit, redirects never followed (a 3xx reply counts as
// delivered), TLS errors never ignored, nothing stored. Main thread only; never blocks it.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <chrono>
#include <functional>
#include <optional>

#include "FeedbackDraft.h"
#include "FeedbackEnvironment.h"
#include "FeedbackError.h"
#include "FormEncoding.h"
#include "murmurline/FeedbackConfig.h"

namespace murmurline {

inline constexpr std::chrono::milliseconds defaultTransferTimeout{60'000};

class FeedbackSubmitter {
public:
    // None: delivered.
    using Completion = std::function<void(const std::optional<FeedbackError>&)>;

    // `trustedCertificates` (PEM) replace the system's authorities; for a test server only.
    FeedbackSubmitter(FeedbackConfig config, FeedbackEnvironment environment,
                      std::chrono::milliseconds transferTimeout = defaultTransferTimeout,
                      QByteArray trustedCertificates = {});

    // Starts sending the draft as it is now; the draft is not validated here. `completion` runs
    // later on this thread's event loop, exactly once, and only while `receiver` still exists:
    // an exchange whose receiver is gone runs to its end and its outcome is dropped. An endpoint
    // that may not receive reports fails at once, without any connection.
    void submit(const FeedbackDraft& draft, QObject* receiver, Completion completion) const;

    // The ten fields in wire order.
    static QList<FormField> formFields(const FeedbackDraft& draft, const QString& appID,
                                       const FeedbackEnvironment& environment);
    // A reply's status and body as success (none) or the error the user reads.
    static std::optional<FeedbackError> checkResponse(int status, const QByteArray& body);

private:
    FeedbackConfig config_;
    FeedbackEnvironment environment_;
    std::chrono::milliseconds transferTimeout_;
    QByteArray trustedCertificates_;
};

}  // namespace murmurline
