#pragma once
// One synchronous HTTP exchange over libcurl with OpenSSL. The caller sets the request
// (method, URL, header lines, document and its MIME type), the connection settings
// (time-out, proxy, trust store, client certificate and key or a PFX bundle) and reads
// the status, its text, the response header lines and the body back.
//
// Redirects are never followed here: the caller decides what a Location may carry.
// Content encodings are not decoded here either: the body comes as the server sent it.
// Server certificates are always verified, against the trust store when one is set.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace http {

struct Proxy {
    QString host, port, user, pass;
};

class HttpClient {
public:
    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient &) = delete;
    HttpClient &operator=(const HttpClient &) = delete;

    // Request, emptied by clear().
    QStringList headers;               // "Name: value" lines
    QByteArray document;               // the request body
    QString mimeType = QStringLiteral("text/html");
    QString userName, password;        // basic authentication, unused when empty
    void clear();

    // Connection settings, kept across clear().
    int timeoutMs = 0;                 // 0: libcurl's own defaults
    Proxy proxy;
    QString trustStoreFile;            // CA bundle (PEM); empty: the system's store
    // Client credentials: contents win over files; a PFX wins over certificate and key.
    // PEM or DER contents are both taken; the key password opens an encrypted key or PFX.
    QByteArray certificate, privateKey, pfx;
    QString certificateFile, privateKeyFile, pfxFile;
    QString keyPassword;
    void clearCredentials();

    // False when the exchange failed before an HTTP answer (no connection, time-out,
    // refused certificate, unreadable client credentials): resultCode is then 0,
    // transportError says why, and nothing of the answer is kept.
    bool execute(const QString &method, const QString &url);

    int resultCode = 0;
    QString resultString;              // the status line's reason text
    QStringList responseHeaders;       // of the final answer, without the status line
    QByteArray responseBody;
    QString transportError;
    int transportErrorCode = 0;        // libcurl's code
    bool clientCertificatePresented = false;  // credentials were put on the connection

private:
    struct Exchange;
};

} // namespace http
