#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the submission tests: it records every request it
// receives (bounded in size) and answers each the one way it is told: with a canned reply, with
// bytes that are not HTTP, by closing without a byte, or never. Given a TLS configuration it
// speaks https. It also serves as a forward proxy that only records. Main thread only.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QUrl>
#include <memory>
#include <optional>
#include <variant>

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

struct Stall {};   // reads the request and never answers
struct HangUp {};  // reads the request and closes the connection without a byte
struct NotHttp {   // answers with these bytes and closes
    QByteArray bytes;
};
using Answer = std::variant<CannedReply, Stall, HangUp, NotHttp>;

class LoopbackHttpServer : public QObject {
    Q_OBJECT
public:
    explicit LoopbackHttpServer(std::optional<QSslConfiguration> tls = std::nullopt);

    // How every following request is answered.
    void setAnswer(Answer answer) { answer_ = std::move(answer); }

    QUrl url(const QString& path) const;
    quint16 port() const { return server_->serverPort(); }
    const QList<RecordedRequest>& requests() const { return requests_; }
    int connectionCount() const { return connections_; }

private:
    void accept();
    void readFrom(QTcpSocket* socket);

    std::unique_ptr<QTcpServer> server_;
    void answer(QTcpSocket* socket) const;

    Answer answer_ = CannedReply{};
    QList<RecordedRequest> requests_;
    QMap<QTcpSocket*, QByteArray> pending_;
    int connections_ = 0;
};

}  // namespace murmurline::test
