#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the submission tests: it records every request it
// receives (bounded in size) and answers each with the one canned reply it is given, or never
// answers at all when told to stall. Given a TLS configuration it speaks https. It also serves as
// a forward proxy that only records. Main thread only.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>
#include <memory>
#include <optional>

namespace murmurline::test {

struct RecordedRequest {
    QByteArray method;
    QByteArray target;  // the request line's target, e.g. "/feedback-submit.php"
    QList<std::pair<QByteArray, QByteArray>> headers;  // as received, names in their own case
    QByteArray body;

    // Every value of the header, matched without regard to case.
    QList<QByteArray> headerValues(const QByteArray& name) const;
};

struct CannedReply {
    int status = 200;
    QByteArray reason = "OK";
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
};

class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    explicit LoopbackHttpServer(std::optional<QSslConfiguration> tls = std::nullopt);

    // The reply to every following request; none makes the server read and never answer.
    void setReply(std::optional<CannedReply> reply) { reply_ = std::move(reply); }

    QUrl url(const QString& path) const;
    quint16 port() const { return server_->serverPort(); }
    const QList<RecordedRequest>& requests() const { return requests_; }
    int connectionCount() const { return connections_; }

private:
    void accept();
    void readFrom(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> server_;
    std::optional<CannedReply> reply_ = CannedReply{};
    QList<RecordedRequest> requests_;
    QMap<QTcpSocket*, QByteArray> pending_;
    int connections_ = 0;
};

}  // namespace murmurline::test
