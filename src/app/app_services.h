#pragma once

#include <memory>

class QQmlContext;
class LocalCache;
class DraftStore;
class ApiClient;
class WebSocketClient;
class I18nManager;
class AuthService;
class DataExchangeService;
class UpdateService;

namespace vesk {

// The eight service objects of the process, created in their binding order
// (each constructor may read the ones before it) and destroyed in reverse,
// the cache last. The QML test runner builds the same set.
class AppServices
{
public:
    AppServices();
    ~AppServices();
    AppServices(const AppServices &) = delete;
    AppServices &operator=(const AppServices &) = delete;

    // The event channel follows the sign-in state: connects now for a
    // restored sign-in, then on every sign-in, and disconnects on sign-out.
    void followSignInWithEventChannel();

    // Publishes the services under their context-property names, in order.
    void publish(QQmlContext *context) const;

    LocalCache *cache() const { return m_cache.get(); }
    DraftStore *drafts() const { return m_drafts.get(); }
    ApiClient *api() const { return m_api.get(); }
    WebSocketClient *webSocket() const { return m_webSocket.get(); }
    I18nManager *i18n() const { return m_i18n.get(); }
    AuthService *auth() const { return m_auth.get(); }
    DataExchangeService *dataExchange() const { return m_dataExchange.get(); }
    UpdateService *update() const { return m_update.get(); }

private:
    // Drafts are read and written for the user signed in, nobody else.
    void followSignInWithDrafts();

    // Declaration order is creation order; members are destroyed in reverse.
    std::unique_ptr<LocalCache> m_cache;
    std::unique_ptr<DraftStore> m_drafts;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<WebSocketClient> m_webSocket;
    std::unique_ptr<I18nManager> m_i18n;
    std::unique_ptr<AuthService> m_auth;
    std::unique_ptr<DataExchangeService> m_dataExchange;
    std::unique_ptr<UpdateService> m_update;
};

// C++ types the QML module uses; called by the program and the test runner.
void registerQmlTypes();

} // namespace vesk
