#include "FeedbackSubmitter.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include "EndpointPolicy.h"

namespace murmurline {
namespace {

const QByteArray formContentType = "application/x-www-form-urlencoded; charset=utf-8";

QString replyTextOr(const QByteArray& body, const QString& fallback) {
    const QString text = QString::fromUtf8(body).trimmed();
    return text.isEmpty() ? fallback : text;
}

// The outcome of a finished exchange: an HTTP status decides, else the transport failure does.
std::optional<FeedbackError> outcomeOf(QNetworkReply& reply) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) return FeedbackSubmitter::checkResponse(status.toInt(), reply.readAll());
    if (reply.error() == QNetworkReply::NoError) {
        return FeedbackError{FeedbackError::Kind::network, QStringLiteral("No HTTP response.")};
    }
    // The transfer time-out aborts the reply, which Qt reports as a cancellation.
    if (reply.error() == QNetworkReply::OperationCanceledError) {
        return FeedbackError{FeedbackError::Kind::network,
                             QStringLiteral("The request timed out.")};
    }
    return FeedbackError{FeedbackError::Kind::network, reply.errorString()};
}

}  // namespace

FeedbackSubmitter::FeedbackSubmitter(FeedbackConfig config, FeedbackEnvironment environment,
                                     std::chrono::milliseconds transferTimeout)
    : config_(std::move(config)),
      environment_(std::move(environment)),
      transferTimeout_(transferTimeout) {}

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
    QNetworkRequest request(config_.endpoint);
    request.setHeader(QNetworkRequest::ContentTypeHeader, formContentType);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(transferTimeout_.count()));

    // The manager belongs to this one exchange and goes with it; nothing outlives the reply.
    auto* manager = new QNetworkAccessManager;
    QNetworkReply* reply =
        manager->post(request, formEncode(formFields(draft, config_.appID, environment_)));
    QObject::connect(reply, &QNetworkReply::finished, manager,
                     [manager, reply, receiver = QPointer<QObject>(receiver),
                      completion = std::move(completion)] {
                         if (receiver) completion(outcomeOf(*reply));
                         manager->deleteLater();
                     });
}

}  // namespace murmurline
