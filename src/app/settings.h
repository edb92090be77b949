#pragma once

#include <QString>
#include <QStringList>

// Installation settings. Each has a built-in default and can be overridden
// without rebuilding through the environment variable named beside it.
// Keep every such value here so the README table stays complete.
namespace vesk::settings {

struct Entry
{
    const char *envName;
    const char *defaultValue;
    const char *meaning;
};

// The whole table, in README order.
const QList<Entry> &all();

// Current value of one setting by its variable name ("VESK_API_BASE_URL").
QString value(const char *envName);

QString apiBaseUrl();           // VESK_API_BASE_URL
QString webSocketUrl();         // VESK_WS_URL
QString updateManifestUrl();    // VESK_UPDATE_MANIFEST_URL
QString updateFallbackUrl();    // VESK_UPDATE_FALLBACK_URL
QString downloadPortalUrl();    // VESK_DOWNLOAD_PORTAL_URL
QStringList updatePublicKeys(); // VESK_UPDATE_PUBLIC_KEYS (comma-separated)
QString organizationDomain();   // VESK_ORG_DOMAIN
QString firmName();             // VESK_FIRM_NAME
QString firmAddress();          // VESK_FIRM_ADDRESS
QString firmHotline();          // VESK_FIRM_HOTLINE
QString firmEmail();            // VESK_FIRM_EMAIL
QString firmTaxCode();          // VESK_FIRM_TAX_CODE
QString supportPhone();         // VESK_SUPPORT_PHONE
QString supportEmail();         // VESK_SUPPORT_EMAIL
QString supportChatUrl();       // VESK_SUPPORT_CHAT_URL
QString screenshotDir();        // VESK_SCREENSHOT_DIR (empty: no second copy)
// VESK_IMPORT_INITIAL_PASSWORD (empty: imported accounts without a password
// of their own are sent none). A secret: never log or show it.
QString importInitialPassword();

} // namespace vesk::settings
