#include "network/websocket_client.h"

#include "app/read_limits.h"

#include "app/settings.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonParseError>

WebSocketClient *WebSocketClient::s_instance = nullptr;

WebSocketClient::WebSocketClient(QObject *parent)
    : QObject(parent),
      m_url(QUrl(vesk::settings::webSocketUrl()))
{
    m_reconnectTimer.setSingleShot(false);
    s_instance = this;
    connect(&m_reconnectTimer, &QTimer::timeout, this, &WebSocketClient::onReconnectTimer);
    m_handshakeTimer.setSingleShot(true);
    m_handshakeTimer.setInterval(vesk::limits::kWebSocketHandshakeTimeoutMs);
    connect(&m_handshakeTimer, &QTimer::timeout, this, &WebSocketClient::onHandshakeTimeout);
}

WebSocketClient::~WebSocketClient()
{
    m_disconnectRequested = true;
    m_reconnectTimer.stop();
    m_handshakeTimer.stop();
    // The close below may report synchronously; nothing of ours should react
    // while the object is going away.
    if (m_socket) {
        disconnect(m_socket.get(), nullptr, this, nullptr);
        m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    }
    if (s_instance == this)
        s_instance = nullptr;
}

WebSocketClient *WebSocketClient::instance()
{
    return s_instance;
}

void WebSocketClient::setUrl(const QString &url)
{
    if (url == m_url.toString())
        return;
    m_url = QUrl(url, QUrl::TolerantMode);
    emit urlChanged();
}

QWebSocket &WebSocketClient::socket()
{
    if (!m_socket) {
        m_socket = std::make_unique<QWebSocket>(QString(), QWebSocketProtocol::Version13);
        QWebSocket *s = m_socket.get();
        // A peer sending more than this in one event is cut off (the socket
        // closes with "too much data" and reconnects later), so no event can
        // fill the memory.
        s->setMaxAllowedIncomingFrameSize(vesk::limits::kMaxEventBytes);
        s->setMaxAllowedIncomingMessageSize(vesk::limits::kMaxEventBytes);
        connect(s, &QWebSocket::connected, this, &WebSocketClient::onConnected);
        connect(s, &QWebSocket::disconnected, this, &WebSocketClient::onDisconnected);
        connect(s, &QWebSocket::textMessageReceived, this, &WebSocketClient::onTextMessageReceived);
        connect(s, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, &WebSocketClient::onError);
    }
    return *m_socket;
}

bool WebSocketClient::isOpening() const
{
    if (m_connected || !m_socket)
        return false;
    switch (m_socket->state()) {
    case QAbstractSocket::HostLookupState:
    case QAbstractSocket::ConnectingState:
    case QAbstractSocket::ConnectedState: // TCP is up, the handshake is not done yet
        return true;
    default:
        return false;
    }
}

void WebSocketClient::openSocket()
{
    // A peer that takes the connection and never completes the handshake
    // (silent, or sending an endless header) must not hold the channel.
    ++m_attempt;
    m_handshakeTimer.start();
    socket().open(m_url);
}

void WebSocketClient::dropUnfinishedOpening()
{
    m_handshakeTimer.stop();
    // Aborted after the current signal has been delivered: the socket may
    // still be inside its handshake code. By then a new attempt may have
    // been opened on the same socket; that one is not ours to end.
    QTimer::singleShot(0, this, [this, attempt = m_attempt]() {
        if (attempt == m_attempt && !m_connected && m_socket && m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->abort();
    });
}

void WebSocketClient::onHandshakeTimeout()
{
    if (m_connected || !m_socket)
        return;
    ++m_retryCount;
    qWarning() << "[WebSocket] No handshake within" << m_handshakeTimer.interval() << "ms; retryCount:" << m_retryCount;
    dropUnfinishedOpening();
    if (!m_disconnectRequested)
        scheduleReconnect(intervalForRetryCount());
}

void WebSocketClient::connectToServer()
{
    m_disconnectRequested = false;
    // Opening again would abort an attempt that may be about to succeed.
    if (m_connected || isOpening())
        return;
    qDebug() << "[WebSocket] Connecting to:" << m_url.toDisplayString(QUrl::RemovePassword);
    openSocket();
}

void WebSocketClient::disconnectFromServer()
{
    m_disconnectRequested = true;
    m_reconnectTimer.stop();
    m_handshakeTimer.stop();
    if (m_socket)
        m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
}

void WebSocketClient::sendMessage(const QString &event, const QJsonObject &data)
{
    if (!m_connected)
        return;
    QJsonObject frame;
    frame.insert(QStringLiteral("event"), event);
    frame.insert(QStringLiteral("data"), data);
    socket().sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact)));
}

int WebSocketClient::intervalForRetryCount() const
{
    return m_retryCount >= kBackoffAfterErrors ? kBackoffIntervalMs : kRetryIntervalMs;
}

void WebSocketClient::scheduleReconnect(int intervalMs)
{
    // A new interval on a running timer restarts its countdown.
    m_reconnectTimer.setInterval(intervalMs);
    if (!m_reconnectTimer.isActive())
        m_reconnectTimer.start();
}

void WebSocketClient::onConnected()
{
    qDebug() << "[WebSocket] Connected successfully!";
    m_connected = true;
    m_retryCount = 0;
    m_reconnectTimer.stop();
    m_handshakeTimer.stop();
    emit connectionChanged(true);
}

void WebSocketClient::onDisconnected()
{
    qDebug() << "[WebSocket] Disconnected from server.";
    m_connected = false;
    emit connectionChanged(false);
    if (m_disconnectRequested)
        return;
    if (!m_reconnectTimer.isActive())
        scheduleReconnect(intervalForRetryCount());
}

void WebSocketClient::onError(QAbstractSocket::SocketError error)
{
    ++m_retryCount;
    qWarning() << "[WebSocket] Error occurred:" << socket().errorString() << "code:" << error
               << "retryCount:" << m_retryCount;
    // An error before the handshake is done ends that attempt: Qt would
    // otherwise keep the socket open and go on reading what the peer sends.
    if (!m_connected)
        dropUnfinishedOpening();
    if (m_disconnectRequested)
        return;
    if (m_retryCount >= kBackoffAfterErrors) {
        qWarning() << "[WebSocket] Endpoint unavailable (404/Refused). Backing off to 60s intervals "
                      "to prevent server rate limiting.";
    }
    scheduleReconnect(intervalForRetryCount());
}

void WebSocketClient::onReconnectTimer()
{
    if (m_connected || isOpening())
        return;
    qDebug() << "[WebSocket] Attempting auto-reconnect (attempt " << m_retryCount + 1 << ")...";
    openSocket();
}

void WebSocketClient::onTextMessageReceived(const QString &message)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(message.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject())
        return;
    const QJsonObject frame = doc.object();
    const QJsonValue event = frame.value(QStringLiteral("event"));
    emit eventReceived(event.isString() ? event.toString() : QString(), frame.value(QStringLiteral("data")).toObject());
}
