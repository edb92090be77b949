/*
 * Exercises the event client against servers opened in the same process on the loopback interface.
 * Each test starts with a fresh server and a fresh client, points the client at a URL, lets the
 * event loop run inside the QTRY macros or qWait, and then compares signals, public state, frames
 * seen by the server and captured log lines. Reconnect waits of 15 or 60 seconds are not sat out:
 * tests read the interval or invoke the timer slot by name. The last two tests drop the bare
 * client and drive the one owned by the application services through sign-in and sign-out.
 */
#include "app/app_services.h"
#include "auth/auth_service.h"
#include "app/read_limits.h"
#include "network/websocket_client.h"

#include "demo_backend.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWebSocket>
#include <QWebSocketServer>

#include <memory>

namespace {

// Filled by captureLog and emptied in init(), so the counts that tests take from it cover the
// current test alone.
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

// Records the message and then passes it on, so the normal test output stays as it was before the
// handler was installed.
void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_log << message;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Counts matching lines, not matches: a line that holds the text twice adds one.
int logLinesContaining(const QString &text)
{
    int n = 0;
    for (const QString &line : qAsConst(g_log))
        n += line.contains(text) ? 1 : 0;
    return n;
}

// A port on 127.0.0.1 with nobody listening: connections are refused at once.
quint16 deadPort()
{
    // Port 0 lets the system pick a free port. Its number has to be read before close(), because a
    // server that no longer listens reports 0.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace

// The event service stand-in: a WebSocket server on 127.0.0.1 that keeps its
// peers and records the frames it receives and how each peer closed.
class EventServer : public QObject
{
    Q_OBJECT
public:
    QWebSocketServer server{QStringLiteral("events"), QWebSocketServer::NonSecureMode};
    // Holds peers in order of arrival and keeps closed ones, so its size is the number of
    // connections accepted so far. Tests rely on this: after a sign-out and a new sign-in it is 2,
    // not 1.
    QList<QWebSocket *> peers;
    QStringList textFrames;
    QList<int> closeCodes;

    ~EventServer() override
    {
        // Peers go first, while the listening server they came from still exists.
        for (QWebSocket *peer : qAsConst(peers)) {
            // Without this, abort() would run the disconnected handler and append to closeCodes in
            // the middle of the teardown.
            disconnect(peer, nullptr, this, nullptr);
            peer->abort();
            // Deleting a peer also takes it off this object's child list, so the QObject
            // destructor does not meet it again.
            delete peer;
        }
        server.close();
    }

    bool start()
    {
        connect(&server, &QWebSocketServer::newConnection, this, [this]() {
            // One signal may stand for several waiting connections, so the queue is drained until
            // it yields null.
            while (QWebSocket *peer = server.nextPendingConnection()) {
                peer->setParent(this);
                peers << peer;
                connect(peer, &QWebSocket::textMessageReceived, this,
                        [this](const QString &text) { textFrames << text; });
                connect(peer, &QWebSocket::disconnected, this,
                        [this, peer]() { closeCodes << int(peer->closeCode()); });
            }
        });
        return server.listen(QHostAddress::LocalHost, 0);
    }

    QString url() const { return QStringLiteral("ws://127.0.0.1:%1/ws").arg(server.serverPort()); }
    // Null until a peer has arrived; tests call it after connectClient(), which waits for that
    // arrival.
    QWebSocket *last() const { return peers.isEmpty() ? nullptr : peers.last(); }
};

class TestWebSocketClient : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<EventServer> m_server;
    std::unique_ptr<WebSocketClient> m_client;

    void connectClient()
    {
        // Fits the first connection of a test, because it expects exactly one peer at the end. The
        // spy is set up before the attempt so that it sees the signal, and a second signal for the
        // same connection would fail the count.
        QSignalSpy changed(m_client.get(), &WebSocketClient::connectionChanged);
        m_client->setUrl(m_server->url());
        m_client->connectToServer();
        QTRY_VERIFY(m_client->isConnected());
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toBool(), true);
        // The client can learn of the finished handshake before the server has handed out its
        // peer, so this side is waited for separately.
        QTRY_COMPARE(m_server->peers.size(), 1);
    }

    // Opens an attempt against a refusing port and waits for its error.
    void failOnce()
    {
        // Measured relative to the earlier count, so the helper can be called several times in a
        // row, as the back-off test does.
        const int before = m_client->retryCount();
        m_client->connectToServer();
        // Under a loaded sanitizer run the refusal can come as late as the
        // handshake deadline.
        QTRY_COMPARE_WITH_TIMEOUT(m_client->retryCount(), before + 1, 30000);
    }

private slots:
    void initTestCase() { g_previousHandler = qInstallMessageHandler(captureLog); }

    void init()
    {
        g_log.clear();
        m_server = std::make_unique<EventServer>();
        QVERIFY(m_server->start());
        m_client = std::make_unique<WebSocketClient>();
    }

    void cleanup()
    {
        // The client goes first. If the server went first, the client would see a dropped
        // connection and start its reconnect handling during cleanup.
        m_client.reset();
        m_server.reset();
    }

    void startsIdle()
    {
        QCOMPARE(WebSocketClient::instance(), m_client.get());
        QVERIFY(!m_client->isConnected());
        QVERIFY(!m_client->isReconnectScheduled());
        QCOMPARE(m_client->retryCount(), 0);
        QVERIFY(m_client->url().startsWith(QLatin1String("ws://")));
        QVERIFY(m_client->url().endsWith(QLatin1String("/ws")));
        QTest::qWait(50);
        QVERIFY(m_server->peers.isEmpty());
    }

    void connectsOnceAndIgnoresRepeatedConnect()
    {
        connectClient();
        QCOMPARE(logLinesContaining(QStringLiteral("[WebSocket] Connecting to:")), 1);
        QCOMPARE(logLinesContaining(QStringLiteral("[WebSocket] Connected successfully!")), 1);

        // The log size is compared as well, so a repeated connect has to be silent, not merely
        // without effect on the server.
        const int logged = g_log.size();
        m_client->connectToServer();
        QTest::qWait(100);
        QCOMPARE(m_server->peers.size(), 1);
        QCOMPARE(g_log.size(), logged);
        QVERIFY(m_client->isConnected());
    }

    void setUrlNotifiesButDoesNotReconnect()
    {
        connectClient();
        QSignalSpy urlChanged(m_client.get(), &WebSocketClient::urlChanged);
        // Setting the URL already in use must not emit the signal; the different URL below must
        // emit it once and still leave the open connection alone.
        m_client->setUrl(m_server->url());
        QCOMPARE(urlChanged.count(), 0);
        m_client->setUrl(QStringLiteral("ws://127.0.0.1:%1/other").arg(deadPort()));
        QCOMPARE(urlChanged.count(), 1);
        QTest::qWait(100);
        QVERIFY(m_client->isConnected());
        QCOMPARE(m_server->peers.size(), 1);
    }

    void incomingFrames_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("emitted");
        QTest::addColumn<QString>("event");
        QTest::addColumn<QJsonObject>("data");

        QTest::newRow("event and data") << R"({"event":"orderUpdated","data":{"id":7,"no":"WO-1"}})" << true
                                        << "orderUpdated" << QJsonObject{{"id", 7}, {"no", "WO-1"}};
        QTest::newRow("event only") << R"({"event":"x"})" << true << "x" << QJsonObject();
        // Still a JSON object, so an event is emitted, but each member of the wrong type falls
        // back to its empty value: the number 5 becomes an empty name and the array an empty
        // object.
        QTest::newRow("wrong member types") << R"({"event":5,"data":[1,2]})" << true << "" << QJsonObject();
        QTest::newRow("unicode") << QStringLiteral(R"({"event":"đơn hàng","data":{"t":"Xin chào"}})") << true
                                 << QStringLiteral("đơn hàng") << QJsonObject{{"t", QStringLiteral("Xin chào")}};
        // Valid JSON whose root is not an object, which the client drops just like text that does
        // not parse.
        QTest::newRow("array") << "[1,2,3]" << false << "" << QJsonObject();
        QTest::newRow("plain text") << "hello" << false << "" << QJsonObject();
        QTest::newRow("broken json") << R"({"event":)" << false << "" << QJsonObject();
    }

    void incomingFrames()
    {
        QFETCH(QString, frame);
        QFETCH(bool, emitted);
        connectClient();
        QSignalSpy events(m_client.get(), &WebSocketClient::eventReceived);
        m_server->last()->sendTextMessage(frame);
        // A marker frame after it: once that arrives, the first has been handled.
        m_server->last()->sendTextMessage(QStringLiteral(R"({"event":"marker"})"));
        // Two signals are due when the tested frame counts, its own and the marker's, and one when
        // it is dropped.
        QTRY_COMPARE(events.count(), emitted ? 2 : 1);
        if (emitted) {
            QTEST(events.first().at(0).toString(), "event");
            QTEST(events.first().at(1).toJsonObject(), "data");
        }
        QVERIFY(m_client->isConnected());
        QCOMPARE(logLinesContaining(frame), 0); // bodies never reach the log
    }

    void binaryFramesAreIgnored()
    {
        connectClient();
        QSignalSpy events(m_client.get(), &WebSocketClient::eventReceived);
        // The body would be a valid event as text, so the frame type is the one reason for it to
        // be left out.
        m_server->last()->sendBinaryMessage(R"({"event":"bin","data":{}})");
        m_server->last()->sendTextMessage(QStringLiteral(R"({"event":"marker"})"));
        QTRY_COMPARE(events.count(), 1);
        QCOMPARE(events.first().at(0).toString(), QStringLiteral("marker"));
    }

    // An event at the size limit arrives; one byte more, in one frame or in
    // several, closes the connection (which is tried again later) and emits
    // nothing.
    void eventSizeLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("frameSize");
        QTest::addColumn<bool>("emitted");
        const qint64 limit = vesk::limits::kMaxEventBytes;
        QTest::newRow("at the limit, one frame") << limit << limit << true;
        // Each frame is 64 KiB, so this row and the last one show that the limit applies to the
        // assembled message and not to its single frames.
        QTest::newRow("at the limit, in frames") << limit << qint64(64 * 1024) << true;
        QTest::newRow("one byte over, one frame") << limit + 1 << limit + 1 << false;
        QTest::newRow("over, in frames") << limit + 1 << qint64(64 * 1024) << false;
    }

    void eventSizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(qint64, frameSize);
        QFETCH(bool, emitted);
        connectClient();
        QSignalSpy events(m_client.get(), &WebSocketClient::eventReceived);
        QSignalSpy changed(m_client.get(), &WebSocketClient::connectionChanged);
        const QByteArray head = "{\"event\":\"big\",\"data\":{\"p\":\"";
        const QByteArray tail = "\"}}";
        // Pads the message to the exact size: head has 28 bytes and tail 3, so the filler is size
        // minus 31. All characters are ASCII, hence one byte each when sent as UTF-8.
        const QByteArray frame = head + QByteArray(size - head.size() - tail.size(), 'x') + tail;
        QCOMPARE(qint64(frame.size()), size);
        m_server->last()->setOutgoingFrameSize(quint64(frameSize));
        m_server->last()->sendTextMessage(QString::fromLatin1(frame));
        if (emitted) {
            QTRY_COMPARE(events.count(), 1);
            QCOMPARE(events.first().at(0).toString(), QStringLiteral("big"));
            QVERIFY(m_client->isConnected());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 10000);
        QVERIFY(!m_client->isConnected());
        QCOMPARE(events.count(), 0);
        QTRY_COMPARE(m_server->closeCodes.size(), 1);
        // The code is read on the server's side, which shows that the client closed the connection
        // itself and gave the size as its reason.
        QCOMPARE(m_server->closeCodes.first(), int(QWebSocketProtocol::CloseCodeTooMuchData));
        QVERIFY(m_client->isReconnectScheduled());
    }

    void sendMessageOnlyWhileConnected()
    {
        m_client->setUrl(m_server->url());
        // The URL is set but no connection exists yet. The message must be dropped and not queued,
        // or it would reach the server ahead of "ping" and break the comparison below.
        m_client->sendMessage(QStringLiteral("early"), QJsonObject{{"a", 1}});
        connectClient();
        m_client->sendMessage(QStringLiteral("ping"), QJsonObject{{"a", 1}, {"b", "x y"}});
        QTRY_COMPARE(m_server->textFrames.size(), 1);
        // QJsonObject keeps its keys sorted, which is why "data" comes before "event" whatever the
        // order of insertion.
        QCOMPARE(m_server->textFrames.first(), QStringLiteral(R"({"data":{"a":1,"b":"x y"},"event":"ping"})"));
        QCOMPARE(logLinesContaining(QStringLiteral("ping")), 0);

        m_client->disconnectFromServer();
        QTRY_VERIFY(!m_client->isConnected());
        m_client->sendMessage(QStringLiteral("late"), QJsonObject());
        QTest::qWait(100);
        QCOMPARE(m_server->textFrames.size(), 1);
    }

    void signOutClosesWithNormalCodeAndStaysDown()
    {
        connectClient();
        QSignalSpy changed(m_client.get(), &WebSocketClient::connectionChanged);
        m_client->disconnectFromServer();
        QTRY_COMPARE(m_server->closeCodes.size(), 1);
        // 1000 is the protocol's code for a normal closure.
        QCOMPARE(m_server->closeCodes.first(), 1000);
        QTRY_COMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toBool(), false);
        QVERIFY(!m_client->isConnected());
        QVERIFY(!m_client->isReconnectScheduled());

        // No attempt follows until the next sign-in, which connects again.
        QTest::qWait(200);
        // The closed peer stays in the list, so 1 means that no new connection came. The wait is
        // far shorter than a reconnect interval; the isReconnectScheduled() check above is what
        // rules out a later attempt.
        QCOMPARE(m_server->peers.size(), 1);
        QCOMPARE(logLinesContaining(QStringLiteral("Attempting auto-reconnect")), 0);
        m_client->connectToServer();
        QTRY_VERIFY(m_client->isConnected());
        QTRY_COMPARE(m_server->peers.size(), 2);
    }

    void droppedConnectionSchedulesReconnect()
    {
        connectClient();
        m_server->last()->close(QWebSocketProtocol::CloseCodeGoingAway);
        QTRY_VERIFY(!m_client->isConnected());
        QVERIFY(m_client->isReconnectScheduled());
        QCOMPARE(m_client->reconnectInterval(), 15000);

        // Signing out while waiting stops the timer at once.
        m_client->disconnectFromServer();
        QVERIFY(!m_client->isReconnectScheduled());
    }

    void backOffFromTheThirdError()
    {
        m_client->setUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(deadPort()));
        const QString backOff = QStringLiteral("Backing off to 60s");
        // Interval after each error in turn. The third error is the first to give 60 s, so the log
        // holds 0, 0, 1 and 2 back-off lines after errors one to four, which is qMax(0, i - 1) for
        // i from 0 to 3.
        const QList<int> expected{15000, 15000, 60000, 60000};
        for (int i = 0; i < expected.size(); ++i) {
            failOnce();
            QVERIFY(m_client->isReconnectScheduled());
            QCOMPARE(m_client->reconnectInterval(), expected[i]);
            QCOMPARE(logLinesContaining(backOff), qMax(0, i - 1));
            QCOMPARE(logLinesContaining(QStringLiteral("retryCount: %1").arg(i + 1)), 1);
        }
        QVERIFY(!m_client->isConnected());

        // A tick while waiting opens a new attempt and logs it.
        QVERIFY(QMetaObject::invokeMethod(m_client.get(), "onReconnectTimer"));
        // Four errors are counted by now, so the tick announces attempt 5. The odd blanks come
        // from QDebug, which puts a space between streamed items, and they are part of the match.
        QCOMPARE(logLinesContaining(QStringLiteral("Attempting auto-reconnect (attempt  5 )...")), 1);
        QTRY_COMPARE(m_client->retryCount(), 5);

        // A successful connection resets the count: the next drop waits 15 s again.
        connectClient();
        QCOMPARE(m_client->retryCount(), 0);
        QVERIFY(!m_client->isReconnectScheduled());
        // Closes with the normal code, yet the client must still plan a reconnect: what counts is
        // that it did not ask for the close itself.
        m_server->last()->close();
        QTRY_VERIFY(!m_client->isConnected());
        QVERIFY(m_client->isReconnectScheduled());
        QCOMPARE(m_client->reconnectInterval(), 15000);
    }

    // An attempt's error ends it a moment later. A new attempt opened before
    // that moment (a sign-in right after a refusal) must not be ended too.
    void errorEndsOnlyItsOwnAttempt()
    {
        m_client->setUrl(m_server->url());
        // Reports an error by a direct call, with no attempt behind it. The count rises at once,
        // while the ending of the attempt is left to the event loop, which does not run before
        // connectToServer() below.
        QVERIFY(
            QMetaObject::invokeMethod(m_client.get(), "onError", Qt::DirectConnection,
                                      Q_ARG(QAbstractSocket::SocketError, QAbstractSocket::ConnectionRefusedError)));
        QCOMPARE(m_client->retryCount(), 1);
        m_client->connectToServer();
        QTRY_VERIFY(m_client->isConnected());
        // Gives the postponed ending time to arrive; it must leave the new connection standing.
        QTest::qWait(100);
        QVERIFY(m_client->isConnected());
        QCOMPARE(m_server->peers.size(), 1);
    }

    void attemptStillOpeningIsNeverAborted()
    {
        // Accepts TCP but never answers the handshake: the attempt stays open.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
        QList<QTcpSocket *> accepted;
        connect(&silent, &QTcpServer::newConnection, this, [&]() {
            while (QTcpSocket *s = silent.nextPendingConnection())
                accepted << s;
        });

        m_client->setUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(silent.serverPort()));
        m_client->connectToServer();
        QTRY_COMPARE(accepted.size(), 1);
        // Both a repeated connect and a timer tick must leave the pending attempt alone. A restart
        // would show up as a second accepted socket, an abort as a state other than connected.
        m_client->connectToServer();
        QVERIFY(QMetaObject::invokeMethod(m_client.get(), "onReconnectTimer"));
        QTest::qWait(200);
        QCOMPARE(accepted.size(), 1);
        QCOMPARE(accepted.first()->state(), QAbstractSocket::ConnectedState);
        QCOMPARE(logLinesContaining(QStringLiteral("Attempting auto-reconnect")), 0);

        // Sign-out abandons it; nothing reported for it schedules a reconnect.
        m_client->disconnectFromServer();
        QTest::qWait(200);
        QVERIFY(!m_client->isReconnectScheduled());
        QVERIFY(!m_client->isConnected());
    }

    // A peer that takes the connection but never completes the handshake
    // (silent, or an endless header) is dropped after the handshake timeout
    // or its error, the socket closed, and a new attempt scheduled.
    void unfinishedHandshakeIsDropped_data()
    {
        QTest::addColumn<bool>("endlessHeader");
        QTest::newRow("never answers") << false;
        QTest::newRow("endless header") << true;
    }

    void unfinishedHandshakeIsDropped()
    {
        QFETCH(bool, endlessHeader);
        QTcpServer peer;
        QVERIFY(peer.listen(QHostAddress::LocalHost, 0));
        // Guarded pointers, so that a socket deleted in the meantime reads as null, which the wait
        // below accepts as closed.
        QList<QPointer<QTcpSocket>> accepted;
        qint64 written = 0;
        connect(&peer, &QTcpServer::newConnection, this, [&]() {
            while (QTcpSocket *s = peer.nextPendingConnection()) {
                accepted << s;
                if (!endlessHeader)
                    continue;
                // A proper start of the handshake answer without the blank line that would end the
                // header, so the client keeps waiting for more.
                s->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n");
                // Owned by the socket, so the writing ends with it at the latest.
                auto *timer = new QTimer(s);
                connect(timer, &QTimer::timeout, s, [s, timer, &written]() {
                    // Bounded, so that the test ends whatever the client does.
                    if (s->state() != QAbstractSocket::ConnectedState || written > 64 * 1024 * 1024) {
                        timer->stop();
                        return;
                    }
                    // Each line is 7 + 1000 + 2 = 1009 bytes, so one tick adds 200 lines or 201800
                    // bytes.
                    const QByteArray line = "X-Pad: " + QByteArray(1000, 'p') + "\r\n";
                    for (int i = 0; i < 200; ++i)
                        s->write(line);
                    written += 200 * line.size();
                });
                timer->start(5);
            }
        });

        // The endless header ends on its own error, long before the timeout.
        m_client->setHandshakeTimeout(endlessHeader ? 60000 : 800);
        m_client->setUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(peer.serverPort()));
        m_client->connectToServer();
        QTRY_COMPARE(accepted.size(), 1);
        // Five seconds leave room for the 800 ms timeout of the silent peer, but lie far below the
        // 60 s given to the endless header, so that row can pass only if the client ends the
        // attempt for another reason.
        QTRY_VERIFY_WITH_TIMEOUT(!accepted.first() || accepted.first()->state() == QAbstractSocket::UnconnectedState,
                                 5000);
        QVERIFY(!m_client->isConnected());
        QVERIFY(m_client->isReconnectScheduled());
        QVERIFY(m_client->retryCount() >= 1);
        // Closed for good: nothing more is read from the peer.
        const qint64 at = written;
        QTest::qWait(200);
        // A writer still running would add up to 40 ticks of 201800 bytes in 200 ms, about 8 MB.
        // The bound leaves room for about five late ticks.
        QVERIFY(written - at < 1024 * 1024);
        // Half of the writer's own 64 MiB cap, so reaching that cap cannot pass for the client
        // having hung up.
        QVERIFY2(written < 32 * 1024 * 1024, qPrintable(QString::number(written)));

        // The scheduled attempt opens a new connection.
        QVERIFY(QMetaObject::invokeMethod(m_client.get(), "onReconnectTimer"));
        QTRY_COMPARE(accepted.size(), 2);
        m_client->disconnectFromServer();
    }

    void followsTheSignInState()
    {
        // The program's own wiring, driven by the sign-in signal.
        m_client.reset();
        // Set before the services are built and removed after they are destroyed, so the address
        // of this test's server does not carry over to another test.
        qputenv("VESK_WS_URL", m_server->url().toUtf8());
        {
            vesk::AppServices services;
            services.followSignInWithEventChannel();
            WebSocketClient *ws = services.webSocket();
            QTest::qWait(100);
            QVERIFY(m_server->peers.isEmpty());

            // Emits the sign-in signal directly, so the wiring is tested without credentials or an
            // HTTP server.
            emit services.auth()->authStateChanged(true);
            QTRY_VERIFY(ws->isConnected());
            QCOMPARE(m_server->peers.size(), 1);

            emit services.auth()->authStateChanged(false);
            // Comparing the whole list demands exactly one close, and that with the normal code.
            QTRY_COMPARE(m_server->closeCodes, QList<int>{1000});
            QTRY_VERIFY(!ws->isConnected());
            QVERIFY(!ws->isReconnectScheduled());
        }
        qunsetenv("VESK_WS_URL");
    }

    void signInAgainstTheDemoBackend()
    {
        m_client.reset();
        DemoBackend backend;
        QVERIFY(backend.start());
        qputenv("VESK_API_BASE_URL", backend.baseUrl().toUtf8());
        qputenv("VESK_WS_URL", backend.wsUrl().toUtf8());
        {
            vesk::AppServices services;
            services.followSignInWithEventChannel();
            WebSocketClient *ws = services.webSocket();
            // Watching starts before the login, because the server sends its greeting as soon as
            // the channel opens.
            QSignalSpy events(ws, &WebSocketClient::eventReceived);

            services.auth()->login(QStringLiteral("admin"), QStringLiteral("Admin@2026"));
            QTRY_VERIFY(ws->isConnected());
            QTRY_COMPARE(events.count(), 1);
            QCOMPARE(events.first().at(0).toString(), QStringLiteral("welcome"));

            // The demo endpoint echoes what it gets.
            ws->sendMessage(QStringLiteral("hello"), QJsonObject{{"n", 1}});
            QTRY_COMPARE(events.count(), 2);
            QCOMPARE(events.last().at(0).toString(), QStringLiteral("hello"));
            QCOMPARE(events.last().at(1).toJsonObject(), (QJsonObject{{"n", 1}}));

            services.auth()->logout();
            QTRY_VERIFY(!ws->isConnected());
            QVERIFY(!ws->isReconnectScheduled());
        }
        qunsetenv("VESK_API_BASE_URL");
        qunsetenv("VESK_WS_URL");
    }
};

QTEST_MAIN(TestWebSocketClient)
#include "tst_websocket_client.moc"
