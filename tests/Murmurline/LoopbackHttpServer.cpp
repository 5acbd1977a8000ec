#include "LoopbackHttpServer.h"

#include <QSslServer>
#include <QTcpSocket>

namespace murmurline::test {
namespace {

constexpr qsizetype maxRequestBytes = 1 << 20;

// The request in `data` once its head and its Content-Length of body are all there.
std::optional<RecordedRequest> completeRequest(const QByteArray& data) {
    const qsizetype headEnd = data.indexOf("\r\n\r\n");
    if (headEnd < 0) return std::nullopt;
    const QList<QByteArray> lines = data.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() < 2) return std::nullopt;
    RecordedRequest request{requestLine[0], requestLine[1], {}, {}};
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.append({lines[i].left(colon), lines[i].mid(colon + 1).trimmed()});
    }
    const QList<QByteArray> lengths = request.headerValues("Content-Length");
    const qsizetype length = lengths.isEmpty() ? 0 : lengths.first().toLongLong();
    if (data.size() < headEnd + 4 + length) return std::nullopt;
    request.body = data.mid(headEnd + 4, length);
    return request;
}

QByteArray serialized(const CannedReply& reply) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n";
    for (const auto& [name, value] : reply.headers) out += name + ": " + value + "\r\n";
    out += "Content-Length: " + QByteArray::number(reply.body.size()) +
           "\r\nConnection: close\r\n\r\n";
    return out + reply.body;
}

}  // namespace

QList<QByteArray> RecordedRequest::headerValues(const QByteArray& name) const {
    QList<QByteArray> values;
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) values.append(value);
    }
    return values;
}

namespace {

std::unique_ptr<QTcpServer> makeServer(const std::optional<QSslConfiguration>& tls) {
    if (!tls) return std::make_unique<QTcpServer>();
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(*tls);
    return server;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(std::optional<QSslConfiguration> tls)
    : server_(makeServer(tls)) {
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this,
            &LoopbackHttpServer::accept);
    server_->listen(QHostAddress::LocalHost);
}

QUrl LoopbackHttpServer::url(const QString& path) const {
    const bool tls = qobject_cast<const QSslServer*>(server_.get()) != nullptr;
    return QUrl(
        QStringLiteral("%1://127.0.0.1:%2%3").arg(tls ? "https" : "http").arg(port()).arg(path));
}

void LoopbackHttpServer::accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        ++connections_;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QObject::destroyed, this, [this, socket] { pending_.remove(socket); });
    }
}

void LoopbackHttpServer::readFrom(QTcpSocket* socket) {
    QByteArray& data = pending_[socket];
    data += socket->readAll();
    if (data.size() > maxRequestBytes) {
        pending_.remove(socket);
        socket->abort();
        return;
    }
    const std::optional<RecordedRequest> request = completeRequest(data);
    if (!request) return;
    pending_.remove(socket);
    requests_.append(*request);
    answer(socket);
}

void LoopbackHttpServer::answer(QTcpSocket* socket) const {
    if (std::holds_alternative<Stall>(answer_)) return;
    if (const auto* reply = std::get_if<CannedReply>(&answer_)) socket->write(serialized(*reply));
    if (const auto* bytes = std::get_if<NotHttp>(&answer_)) socket->write(bytes->bytes);
    socket->disconnectFromHost();
}

}  // namespace murmurline::test
