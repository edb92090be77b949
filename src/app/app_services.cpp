/*
 * Builds the process's services, ties two of them to the sign-in state and hands them to QML. The
 * constructor creates them in order and then makes the draft store follow the signed-in user;
 * followSignInWithEventChannel is a separate call that does the like for the WebSocket. publish
 * gives a QML context plain pointers without ownership, so this object must outlive the context's
 * use of them.
 */
#include "app/app_services.h"


#include "auth/auth_service.h"
#include "i18n/i18n_manager.h"
#include "network/api_client.h"
#include "network/websocket_client.h"
#include "services/exchange/data_exchange_service.h"
#include "services/update/update_service.h"
#include "storage/draft_store.h"
#include "storage/local_cache.h"

#include <QQmlContext>
#include <QtQml>

namespace vesk {

AppServices::AppServices()
{
    m_cache = std::make_unique<LocalCache>();
    m_cache->initDatabase();
    m_drafts = std::make_unique<DraftStore>();
    m_api = std::make_unique<ApiClient>();
    m_webSocket = std::make_unique<WebSocketClient>();
    m_i18n = std::make_unique<I18nManager>();
    m_auth = std::make_unique<AuthService>();
    m_dataExchange = std::make_unique<DataExchangeService>();
    m_update = std::make_unique<UpdateService>();
    followSignInWithDrafts();
}

// Defined where the service types are complete, as unique_ptr cannot delete the header's
// forward-declared ones.
AppServices::~AppServices()
{
    m_update.reset();
    m_dataExchange.reset();
    m_auth.reset();
    m_i18n.reset();
    m_webSocket.reset();
    m_api.reset();
    m_drafts.reset();
    m_cache.reset();
}

void AppServices::followSignInWithEventChannel()
{
    // The signal tells only of later changes, so a sign-in already in force is handled here first.
    if (m_auth->isAuthenticated())
        m_webSocket->connectToServer();
    WebSocketClient *ws = m_webSocket.get();
    QObject::connect(
        m_auth.get(), &AuthService::authStateChanged, ws,
        [ws](bool authenticated) {
            if (authenticated)
                ws->connectToServer();
            else
                ws->disconnectFromServer();
        },
        Qt::DirectConnection);
}

void AppServices::followSignInWithDrafts()
{
    AuthService *auth = m_auth.get();
    DraftStore *drafts = m_drafts.get();
    const auto follow = [auth, drafts] {
        const QVariantMap user = auth->currentUser();
        QString owner = user.value(QStringLiteral("id")).toString();
        // The id names the owner when there is one, else the user name; signed out, an empty owner
        // is set whatever the user record still holds.
        if (owner.isEmpty())
            owner = auth->currentUsername();
        drafts->setOwner(auth->isAuthenticated() ? owner : QString());
    };
    follow();
    // Both signals are followed, since the user record may change without the sign-in state;
    // direct calls switch the owner before the emitting statement returns.
    QObject::connect(auth, &AuthService::authStateChanged, drafts, follow, Qt::DirectConnection);
    QObject::connect(auth, &AuthService::currentUserChanged, drafts, follow, Qt::DirectConnection);
}

void AppServices::publish(QQmlContext *context) const
{
    context->setContextProperty(QStringLiteral("apiClient"), m_api.get());
    context->setContextProperty(QStringLiteral("authService"), m_auth.get());
    context->setContextProperty(QStringLiteral("i18n"), m_i18n.get());
    context->setContextProperty(QStringLiteral("localCache"), m_cache.get());
    context->setContextProperty(QStringLiteral("webSocketClient"), m_webSocket.get());
    context->setContextProperty(QStringLiteral("dataExchangeService"), m_dataExchange.get());
    context->setContextProperty(QStringLiteral("updateService"), m_update.get());
    context->setContextProperty(QStringLiteral("draftStore"), m_drafts.get());
}

void registerQmlTypes()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qmlRegisterType<DataExchangeService>("VeskVaroravudERP", 1, 0, "DataExchangeService");
}

} // namespace vesk
