#pragma once
// Test support: a certificate authority with server and client certificates made at
// set-up, and an HTTPS server on 127.0.0.1 that answers from a script and records each
// request. The server is bounded in requests and in time and stops by itself.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

namespace teststub {

// Files in a temporary folder: ca.pem, server.pem/.key (127.0.0.1 and localhost),
// wronghost.pem/.key (only "wrong.example"), client.pem/.key, client-enc.key
// (password "senha-da-chave"), client.pfx (password "senha-do-pfx").
class TestPki {
public:
    TestPki();
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QByteArray read(const QString &name) const;
    static constexpr const char *kKeyPassword = "senha-da-chave";
    static constexpr const char *kPfxPassword = "senha-do-pfx";

private:
    QTemporaryDir m_dir;
};

struct Request {
    QString method, target;         // target: path and query
    QMap<QString, QString> headers;  // names in lower case
    QList<QString> headerLines;
    QByteArray body;
    bool clientCertificate = false;
    QString clientCommonName;
    QString header(const QString &name) const { return headers.value(name.toLower()); }
    QString path() const { return target.section('?', 0, 0); }
    QString query() const { return target.section('?', 1); }
};

struct Response {
    int status = 200;
    QString reason = QStringLiteral("OK");
    QList<QPair<QString, QString>> headers;
    QByteArray body;
    int delayMs = 0;
    static Response json(int status, const QByteArray &body, const QString &reason = {});
    static Response redirect(int status, const QString &location);
};

class HttpsStub {
public:
    using Handler = std::function<Response(const Request &)>;
    HttpsStub(const TestPki &pki, const QString &certName = QStringLiteral("server"), int maxRequests = 64,
              int lifetimeMs = 30000);
    ~HttpsStub();

    QString baseUrl() const;  // "https://127.0.0.1:PORT"
    int port() const { return m_port; }
    // Answers in order; when they run out, or with a handler, the handler decides.
    void script(QList<Response> answers);
    void setHandler(Handler handler);
    QList<Request> requests() const;
    int requestCount() const;

private:
    void run();
    void serve(int fd);
    Response answerFor(const Request &request);

    void *m_ctx = nullptr;
    int m_listen = -1;
    int m_port = 0;
    int m_maxRequests;
    int m_lifetimeMs;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QList<Response> m_answers;
    Handler m_handler;
    QList<Request> m_requests;
    std::thread m_thread;
};

} // namespace teststub
