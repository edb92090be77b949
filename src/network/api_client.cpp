#include "network/api_client.h"

ApiClient *ApiClient::s_instance = nullptr;

ApiClient::ApiClient(QObject *parent)
    : QObject(parent)
{
    s_instance = this;
}

ApiClient::~ApiClient()
{
    if (s_instance == this)
        s_instance = nullptr;
}

ApiClient *ApiClient::instance() { return s_instance; }
