#include "HttpExchange.h"

#include <curl/curl.h>

#include <memory>

namespace murmurline {
namespace {

struct EasyHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using EasyHandle = std::unique_ptr<CURL, EasyHandleDeleter>;
using HeaderList = std::unique_ptr<curl_slist, HeaderListDeleter>;

// libcurl calls this from inside C code, so nothing may be thrown through it.
size_t appendToReply(char* data, size_t size, size_t count, void* reply) noexcept {
    try {
        static_cast<QByteArray*>(reply)->append(data, static_cast<qsizetype>(size * count));
        return size * count;
    } catch (...) {
        return 0;  // ends the exchange with a write error
    }
}

int stopWhenAsked(void* stop, curl_off_t, curl_off_t, curl_off_t, curl_off_t) noexcept {
    return static_cast<const std::stop_token*>(stop)->stop_requested() ? 1 : 0;
}

HeaderList headersFor(const HttpRequest& request) {
    const QByteArray contentType = "Content-Type: " + request.contentType;
    curl_slist* list = curl_slist_append(nullptr, contentType.constData());
    // "Expect:" without a value leaves out the "100-continue" libcurl adds to a large body; a
    // server that refused it would have the request sent a second time.
    return HeaderList(curl_slist_append(list, "Expect:"));
}

void describeRequest(CURL* handle, const HttpRequest& request, curl_slist* headers) {
    curl_easy_setopt(handle, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body.size()));
    curl_easy_setopt(handle, CURLOPT_POSTFIELDS, request.body.constData());
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    if (!request.trustedCertificates.isEmpty()) {
        curl_blob certificates{const_cast<char*>(request.trustedCertificates.constData()),
                               static_cast<size_t>(request.trustedCertificates.size()),
                               CURL_BLOB_COPY};
        curl_easy_setopt(handle, CURLOPT_CAINFO_BLOB, &certificates);
    }
}

// What keeps the exchange to one request that is answered or fails.
void sendOnceAsIs(CURL* handle) {
    // HTTP/2 resends a request on a refused stream, and libcurl resends one whose reused
    // connection dropped; HTTP/1.1 on a new connection leaves neither.
    curl_easy_setopt(handle, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTP09_ALLOWED, 0L);
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
}

void attachCallbacks(CURL* handle, QByteArray& reply, char* errorText,
                     const std::stop_token& stop) {
    // A stopped exchange must not wait for a name lookup still running.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, stopWhenAsked);
    curl_easy_setopt(handle, CURLOPT_XFERINFODATA, &stop);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendToReply);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
}

TransportFailure::Kind failureKind(CURLcode code) {
    using Kind = TransportFailure::Kind;
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL:  // an HTTP/0.9 or unknown version's reply
        case CURLE_WEIRD_SERVER_REPLY:
            return Kind::notHttp;
        case CURLE_OPERATION_TIMEDOUT:
            return Kind::timedOut;
        case CURLE_ABORTED_BY_CALLBACK:
            return Kind::stopped;
        default:
            return Kind::other;
    }
}

}  // namespace

HttpOutcome performHttpExchange(const HttpRequest& request, std::stop_token stop) noexcept {
    // Thread-safe in this libcurl; done once for the process and never undone.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    const EasyHandle handle(initialised == CURLE_OK ? curl_easy_init() : nullptr);
    if (!handle) return TransportFailure{TransportFailure::Kind::other, "libcurl is unusable"};
    const HeaderList headers = headersFor(request);
    QByteArray reply;
    char errorText[CURL_ERROR_SIZE] = {};
    describeRequest(handle.get(), request, headers.get());
    sendOnceAsIs(handle.get());
    attachCallbacks(handle.get(), reply, errorText, stop);

    const CURLcode result = curl_easy_perform(handle.get());
    if (result != CURLE_OK) {
        return TransportFailure{failureKind(result),
                                errorText[0] ? errorText : curl_easy_strerror(result)};
    }
    long status = 0;
    curl_easy_getinfo(handle.get(), CURLINFO_RESPONSE_CODE, &status);
    return HttpReply{static_cast<int>(status), reply};
}

}  // namespace murmurline
