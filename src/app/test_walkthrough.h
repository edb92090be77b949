#pragma once

class QGuiApplication;
class QQmlApplicationEngine;
class AuthService;
class DataExchangeService;

namespace vesk {

// The scripted interface walkthrough of the --test switch.
void startTestWalkthrough(QGuiApplication *app, QQmlApplicationEngine *engine, AuthService *auth,
                          DataExchangeService *dataExchange);

} // namespace vesk
