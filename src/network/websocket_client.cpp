#include "network/websocket_client.h"

WebSocketClient *WebSocketClient::s_instance = nullptr;

WebSocketClient::WebSocketClient(QObject *parent)
    : QObject(parent)
{
    s_instance = this;
}

WebSocketClient::~WebSocketClient()
{
    if (s_instance == this)
        s_instance = nullptr;
}

WebSocketClient *WebSocketClient::instance() { return s_instance; }
void WebSocketClient::connectToServer() {}
void WebSocketClient::disconnectFromServer() {}
