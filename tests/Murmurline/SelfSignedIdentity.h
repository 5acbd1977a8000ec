#pragma once
// A throw-away certificate and key for 127.0.0.1, made by the openssl command for one test and
// never stored: what an https server on loopback needs, and what no client trusts unless told.

#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <optional>

namespace murmurline::test {

struct SelfSignedIdentity {
    QSslCertificate certificate;
    QSslConfiguration serverConfiguration;
};

// None when openssl is not installed or fails.
inline std::optional<SelfSignedIdentity> makeSelfSignedIdentity() {
    const QString openssl = QStandardPaths::findExecutable("openssl");
    QTemporaryDir folder;
    if (openssl.isEmpty() || !folder.isValid()) return std::nullopt;
    QProcess process;
    process.start(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt",
                            "ec_paramgen_curve:prime256v1", "-nodes", "-days", "1", "-subj",
                            "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                            folder.filePath("key.pem"), "-out", folder.filePath("cert.pem")});
    if (!process.waitForFinished(30'000) || process.exitCode() != 0) return std::nullopt;
    const QList<QSslCertificate> certificates =
        QSslCertificate::fromPath(folder.filePath("cert.pem"));
    QFile keyFile(folder.filePath("key.pem"));
    if (certificates.isEmpty() || !keyFile.open(QIODevice::ReadOnly)) return std::nullopt;
    const QSslKey key(&keyFile, QSsl::Ec);
    if (key.isNull()) return std::nullopt;
    QSslConfiguration server = QSslConfiguration::defaultConfiguration();
    server.setLocalCertificate(certificates.first());
    server.setPrivateKey(key);
    server.setPeerVerifyMode(QSslSocket::VerifyNone);
    return SelfSignedIdentity{certificates.first(), server};
}

}  // namespace murmurline::test
