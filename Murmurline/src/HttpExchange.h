#pragma once
// One HTTP POST, made with libcurl: exactly one request goes on the wire, whatever the server
// does (a fresh connection, HTTP/1.1 only, no "Expect: 100-continue", nothing retried).
// Redirects are not followed, TLS is verified as libcurl does by default, and the usual proxy
// variables (https_proxy, no_proxy...) apply. Blocking; safe on any thread; throws nothing.

#include <QByteArray>
#include <chrono>
#include <stop_token>
#include <variant>

namespace murmurline {

struct HttpRequest {
    QByteArray url;          // absolute, encoded
    QByteArray contentType;  // the one header the request carries of its own
    QByteArray body;
    std::chrono::milliseconds timeout;  // bounds the whole exchange
    // PEM certificates of the authorities to verify the server against; empty: the system's.
    QByteArray trustedCertificates;
};

// The server's reply, whatever its status.
struct HttpReply {
    int status;
    QByteArray body;
};

// No HTTP reply came back.
struct TransportFailure {
    enum class Kind {
        notHttp,   // the server answered with bytes that are not an HTTP reply
        timedOut,  // the time-out ended the exchange
        stopped,   // the stop token asked for it
        other,     // no connection, TLS refused, connection lost...
    };
    Kind kind;
    QByteArray description;  // libcurl's own, in English

    bool operator==(const TransportFailure&) const = default;
};

using HttpOutcome = std::variant<HttpReply, TransportFailure>;

// Runs the exchange to its end, or until `stop` is requested (checked about once a second).
HttpOutcome performHttpExchange(const HttpRequest& request, std::stop_token stop) noexcept;

}  // namespace murmurline
