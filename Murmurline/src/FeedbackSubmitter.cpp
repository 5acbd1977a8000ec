#include "FeedbackSubmitter.h"

#include <QTimer>

#include "BackgroundExchange.h"
#include "EndpointPolicy.h"
#include "UnicodeText.h"

namespace murmurline {
namespace {

const QByteArray formContentType = "application/x-www-form-urlencoded; charset=utf-8";

QString replyTextOr(const QByteArray& body, const QString& fallback) {
    const QString text = decodeUtf8(body).trimmed();
    return text.isEmpty() ? fallback : text;
}

FeedbackError networkError(const TransportFailure& failure) {
    using Kind = TransportFailure::Kind;
    switch (failure.kind) {
        case Kind::notHttp:
            return {FeedbackError::Kind::network, QStringLiteral("No HTTP response.")};
        case Kind::timedOut:
            return {FeedbackError::Kind::network, QStringLiteral("The request timed out.")};
        case Kind::stopped:
        case Kind::other:
            break;
    }
    return {FeedbackError::Kind::network, QString::fromUtf8(failure.description)};
}

std::optional<FeedbackError> outcomeOf(const HttpOutcome& outcome) {
    if (const auto* failure = std::get_if<TransportFailure>(&outcome))
        return networkError(*failure);
    const auto& reply = std::get<HttpReply>(outcome);
    return FeedbackSubmitter::checkResponse(reply.status, reply.body);
}

}  // namespace

FeedbackSubmitter::FeedbackSubmitter(FeedbackConfig config, FeedbackEnvironment environment,
                                     std::chrono::milliseconds transferTimeout,
                                     QByteArray trustedCertificates)
    : config_(std::move(config)),
      environment_(std::move(environment)),
      transferTimeout_(transferTimeout),
      trustedCertificates_(std::move(trustedCertificates)) {}

QList<FormField> FeedbackSubmitter::formFields(const FeedbackDraft& draft, const QString& appID,
                                               const FeedbackEnvironment& environment) {
    return {
        {"app", appID},
        {"type", rawValue(draft.type)},
        {"title", draft.title},
        {"body", draft.composedBody()},
        {"reporter", draft.reporter},
        {"email", draft.email},
        {"app_version", environment.versionLabel()},
        {"os_version", environment.osVersion},
        {"consent", draft.consent ? QStringLiteral("1") : QString()},
        {"website", QString()},
    };
}

std::optional<FeedbackError> FeedbackSubmitter::checkResponse(int status, const QByteArray& body) {
    using Kind = FeedbackError::Kind;
    if (status >= 200 && status <= 399) return std::nullopt;
    if (status == 429) {
        return FeedbackError{Kind::rateLimited,
                             replyTextOr(body, "Too many submissions — try later.")};
    }
    if (status >= 400 && status <= 499) {
        return FeedbackError{Kind::rejected, replyTextOr(body, "Submission was rejected.")};
    }
    return FeedbackError{Kind::server,
                         replyTextOr(body, "Server error (" + QString::number(status) + ").")};
}

void FeedbackSubmitter::submit(const FeedbackDraft& draft, QObject* receiver,
                               Completion completion) const {
    if (auto refusal = endpointRefusal(config_.endpoint)) {
        QTimer::singleShot(0, receiver, [completion = std::move(completion), refusal = *refusal] {
            completion(refusal);
        });
        return;
    }
    HttpRequest request{config_.endpoint.toEncoded(), formContentType,
                        formEncode(formFields(draft, config_.appID, environment_)),
                        transferTimeout_, trustedCertificates_};
    BackgroundExchange::start(std::move(request), receiver,
                              [completion = std::move(completion)](const HttpOutcome& outcome) {
                                  completion(outcomeOf(outcome));
                              });
}

}  // namespace murmurline
