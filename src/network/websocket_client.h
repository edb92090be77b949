#pragma once

#include <QObject>

// Event channel to the WebSocket event service. (Filled in by the event channel work.)
class WebSocketClient : public QObject
{
    Q_OBJECT
public:
    explicit WebSocketClient(QObject *parent = nullptr);
    ~WebSocketClient() override;
    static WebSocketClient *instance();

public slots:
    void connectToServer();
    void disconnectFromServer();

private:
    static WebSocketClient *s_instance;
};
