#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWebSocket>

#include <memory>

// The event channel: a WebSocket connection to the backend's event service,
// held while a user is signed in and kept up by timed reconnect attempts.
// Frames both ways are JSON objects {"event": name, "data": {...}}.
class WebSocketClient : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY connectionChanged)
    Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY urlChanged)

public:
    static constexpr int kRetryIntervalMs = 15000;
    static constexpr int kBackoffIntervalMs = 60000;
    static constexpr int kBackoffAfterErrors = 3;

    explicit WebSocketClient(QObject *parent = nullptr);
    ~WebSocketClient() override;
    static WebSocketClient *instance();

    bool isConnected() const { return m_connected; }
    QString url() const { return m_url.toString(); }
    void setUrl(const QString &url);

    // Reconnect state, for diagnostics and tests.
    bool isReconnectScheduled() const { return m_reconnectTimer.isActive(); }
    int reconnectInterval() const { return m_reconnectTimer.interval(); }
    int retryCount() const { return m_retryCount; }

    // How long an opening may take from the connection attempt to the end of
    // the handshake (the built-in limit unless a test shortens it).
    void setHandshakeTimeout(int ms) { m_handshakeTimer.setInterval(ms); }

public slots:
    void connectToServer();
    void disconnectFromServer();
    void sendMessage(const QString &event, const QJsonObject &data);

signals:
    void connectionChanged(bool connected);
    void urlChanged();
    void eventReceived(const QString &event, const QJsonObject &data);

private slots:
    void onConnected();
    void onDisconnected();
    void onTextMessageReceived(const QString &message);
    void onError(QAbstractSocket::SocketError error);
    void onReconnectTimer();
    void onHandshakeTimeout();

private:
    bool isOpening() const;
    void openSocket();
    void scheduleReconnect(int intervalMs);
    void dropUnfinishedOpening();
    int intervalForRetryCount() const;

    // Made at the first connection attempt: building a socket sets up the
    // TLS backend, which would otherwise slow every start-up.
    QWebSocket &socket();
    std::unique_ptr<QWebSocket> m_socket;
    QUrl m_url;
    bool m_connected = false;
    QTimer m_reconnectTimer;
    QTimer m_handshakeTimer;
    int m_retryCount = 0;
    // Counts opened attempts, so a deferred abort meant for one attempt
    // leaves a newer one alone.
    quint64 m_attempt = 0;
    // Set by disconnectFromServer(), cleared by connectToServer(): while set,
    // nothing schedules a reconnect.
    bool m_disconnectRequested = false;

    static WebSocketClient *s_instance;
};
