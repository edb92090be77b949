#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <memory>

// The local demo backend: a real HTTP server on loopback that answers the
// REST contract under /api/v1 from an in-memory store seeded from a JSON file,
// and a WebSocket endpoint at /ws. Tests start it in-process on a free port;
// the demo executable starts it on 127.0.0.1:3001.
class DemoBackend : public QObject
{
    Q_OBJECT
public:
    explicit DemoBackend(QObject *parent = nullptr);
    ~DemoBackend() override;

    // Listens on 127.0.0.1; port 0 picks a free one. An empty seed file uses
    // the built-in seed. Returns false when the port cannot be bound.
    bool start(quint16 port = 0, const QString &seedFile = QString());
    quint16 port() const;
    QString baseUrl() const; // "http://127.0.0.1:<port>/api/v1"
    QString wsUrl() const;   // "ws://127.0.0.1:<port>/ws"

    // Every request seen, oldest first: {method, path, query, headers, body}.
    Q_INVOKABLE QJsonArray requestLog() const;
    Q_INVOKABLE void clearRequestLog();
    // Back to the seed data, dropping issued tokens, scripted replies and the
    // request log.
    Q_INVOKABLE void reset();

    // The next request whose path (under /api/v1, e.g. "/api/v1/orders")
    // contains pathContains is answered with this status and
    // {"message": message} (no body when message is empty), whatever its
    // token; each call scripts one request, in order.
    Q_INVOKABLE void failNext(const QString &pathContains, int status, const QString &message = QString());
    // Likewise, for the next request of this method ("GET", "POST", ...) to
    // exactly this path: a reload can be failed while a write to the same
    // path, or a fetch below it, goes through.
    Q_INVOKABLE void failNextAt(const QString &method, const QString &path, int status,
                                const QString &message = QString());
    // Likewise, with a raw body (sent as application/json) instead.
    Q_INVOKABLE void replyNext(const QString &pathContains, int status, const QByteArray &body);

    // The next request whose path contains pathContains is answered only
    // after this many milliseconds (then handled as usual, scripted replies
    // included).
    Q_INVOKABLE void delayNext(const QString &pathContains, int milliseconds);

    // Every request is answered only after this many milliseconds (0: at
    // once), until reset().
    Q_INVOKABLE void setLatency(int milliseconds);
    // Every list is answered whole, whatever "limit" the request asks: a
    // backend that pages nothing, for the benchmarks of large lists; until
    // reset().
    Q_INVOKABLE void setWholeLists(bool whole);
    // The most requests received and not yet answered at one moment since
    // the last clearMaxInFlight() or reset().
    Q_INVOKABLE int maxInFlight() const;
    Q_INVOKABLE void clearMaxInFlight();
    // Every request whose path contains pathContains and whose raw body
    // contains bodyContains is refused with this status and
    // {"message": message}, until reset().
    Q_INVOKABLE void refuseBodiesContaining(const QString &pathContains, const QString &bodyContains, int status,
                                            const QString &message);

    // The store as it stands, for tests: {"orders": [...], "users": [...], ...}.
    Q_INVOKABLE QJsonObject snapshot() const;
    // The access token issued at the last successful sign-in (empty if none).
    Q_INVOKABLE QString lastIssuedToken() const;

    // For tests: one request ("PATCH", "/users/usr-003", body) handled as
    // this user would have it handled from another workstation, rights
    // checked; answers {"status": ..., "body": ...}.
    Q_INVOKABLE QJsonObject actAs(const QString &username, const QString &method, const QString &path,
                                  const QJsonObject &body = QJsonObject());

private:
    struct Private;
    std::unique_ptr<Private> d;
};
