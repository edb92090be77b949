#include "auth/auth_service.h"

AuthService *AuthService::s_instance = nullptr;

AuthService::AuthService(QObject *parent)
    : QObject(parent)
{
    s_instance = this;
}

AuthService::~AuthService()
{
    if (s_instance == this)
        s_instance = nullptr;
}

AuthService *AuthService::instance() { return s_instance; }
