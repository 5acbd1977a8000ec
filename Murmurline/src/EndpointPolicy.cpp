#include "EndpointPolicy.h"

#include <QHostAddress>

namespace murmurline {
namespace {

bool isLoopbackHost(const QString& host) {
    if (host.compare(QStringLiteral("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

FeedbackError unusable(const char* why) {
    return {FeedbackError::Kind::unusableEndpoint, QString::fromUtf8(why)};
}

}  // namespace

std::optional<FeedbackError> endpointRefusal(const QUrl& endpoint) {
    const QString host = endpoint.host();
    if (!endpoint.isValid() || endpoint.isRelative() || host.isEmpty() ||
        host.endsWith(QStringLiteral(".invalid"), Qt::CaseInsensitive)) {
        return unusable("This build has no feedback address, so feedback can’t be sent.");
    }
    const QString scheme = endpoint.scheme().toLower();
    if (scheme == QStringLiteral("https")) return std::nullopt;
    if (scheme == QStringLiteral("http") && isLoopbackHost(host)) return std::nullopt;
    return unusable("Feedback is sent only over https, and this build’s address isn’t.");
}

}  // namespace murmurline
