/*
 * Resolves installation settings from the environment first and from a built-in table second. The
 * accessors pass a fixed variable name to value(), which does the lookup; updatePublicKeys() also
 * splits the text into a list. Nothing read from the environment is cached, so a variable changed
 * while the program runs shows up at the next call. The texts are handed back as written, without
 * a check of their form.
 */
#include "app/settings.h"

#include <QtGlobal>

namespace vesk::settings {

// Built on the first call and kept until the process ends, so the returned reference stays valid.
// The entries only point at string literals and own nothing.
const QList<Entry> &all()
{
    static const QList<Entry> table = {
        {"VESK_API_BASE_URL", "http://127.0.0.1:3001/api/v1", "REST backend base URL"},
        {"VESK_WS_URL", "ws://127.0.0.1:3001/ws", "WebSocket event service URL"},
        {"VESK_UPDATE_MANIFEST_URL", "https://127.0.0.1:3002/version.json", "primary update manifest URL"},
        {"VESK_UPDATE_FALLBACK_URL", "http://127.0.0.1:3001/vesk/download/version.json",
         "fallback update manifest URL"},
        {"VESK_DOWNLOAD_PORTAL_URL", "https://127.0.0.1:3002/", "download portal opened from the update screens"},
        {"VESK_UPDATE_PUBLIC_KEYS", "",
         "publisher Ed25519 public keys (base64, comma-separated) that installers must be signed with; none: every "
         "installer is refused"},
        {"VESK_ORG_DOMAIN", "veskvaroravud.example", "organisation domain of the application"},
        {"VESK_FIRM_NAME", "CÔNG TY TNHH VẬN TẢI VESK VARORAVUD",
         "firm name of the installation (the printed layouts carry their own fixed firm names)"},
        {"VESK_FIRM_ADDRESS", "Số 12 Đường Nguyễn Văn Linh, Quận 7, TP. Hồ Chí Minh",
         "firm address printed in document headers"},
        {"VESK_FIRM_HOTLINE", "028 3771 2025", "firm hotline printed in document headers"},
        {"VESK_FIRM_EMAIL", "info@veskvaroravud.example", "firm e-mail printed in document headers"},
        {"VESK_FIRM_TAX_CODE", "0312345678", "firm tax code printed in document headers"},
        {"VESK_SUPPORT_PHONE", "0901234567", "support phone number on the help page"},
        {"VESK_SUPPORT_EMAIL", "support@veskvaroravud.example", "support e-mail on the help page"},
        {"VESK_SUPPORT_CHAT_URL", "https://zalo.me/0901234567", "support chat link on the help page"},
        {"VESK_SCREENSHOT_DIR", "", "second folder for the --test walkthrough screenshots (unset: none)"},
        {"VESK_IMPORT_INITIAL_PASSWORD", "",
         "initial password of staff accounts imported from CSV without one of their own (unset: none is sent)"},
    };
    return table;
}

// The name is not checked against the table before the environment is read: an unlisted variable
// that is set is returned too, and an unlisted one that is not set gives a null string.
QString value(const char *envName)
{
    // Being set is what counts, not having content: VESK_SUPPORT_PHONE set to an empty text gives
    // an empty text, not 0901234567.
    if (qEnvironmentVariableIsSet(envName))
        return qEnvironmentVariable(envName);
    for (const Entry &e : all()) {
        // The defaults contain Vietnamese letters and are stored as UTF-8, so they must be decoded
        // as such.
        if (qstrcmp(e.envName, envName) == 0)
            return QString::fromUtf8(e.defaultValue);
    }
    return {};
}

// The name here and in the accessors below must match the table's spelling exactly; a mistyped one
// still compiles, but loses its default.
QString apiBaseUrl()
{
    return value("VESK_API_BASE_URL");
}
QString webSocketUrl()
{
    return value("VESK_WS_URL");
}
QString updateManifestUrl()
{
    return value("VESK_UPDATE_MANIFEST_URL");
}
QString updateFallbackUrl()
{
    return value("VESK_UPDATE_FALLBACK_URL");
}
QString downloadPortalUrl()
{
    return value("VESK_DOWNLOAD_PORTAL_URL");
}
QStringList updatePublicKeys()
{
    QStringList keys;
    // Blanks around a key are dropped, and so are entries with nothing else in them: "k1, ,k2,"
    // gives k1 and k2.
    for (const QString &k : value("VESK_UPDATE_PUBLIC_KEYS").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString t = k.trimmed();
        if (!t.isEmpty())
            keys << t;
    }
    return keys;
}
QString organizationDomain()
{
    return value("VESK_ORG_DOMAIN");
}
QString firmName()
{
    return value("VESK_FIRM_NAME");
}
QString firmAddress()
{
    return value("VESK_FIRM_ADDRESS");
}
QString firmHotline()
{
    return value("VESK_FIRM_HOTLINE");
}
QString firmEmail()
{
    return value("VESK_FIRM_EMAIL");
}
QString firmTaxCode()
{
    return value("VESK_FIRM_TAX_CODE");
}
QString supportPhone()
{
    return value("VESK_SUPPORT_PHONE");
}
QString supportEmail()
{
    return value("VESK_SUPPORT_EMAIL");
}
QString supportChatUrl()
{
    return value("VESK_SUPPORT_CHAT_URL");
}
QString screenshotDir()
{
    return value("VESK_SCREENSHOT_DIR");
}
QString importInitialPassword()
{
    return value("VESK_IMPORT_INITIAL_PASSWORD");
}

} // namespace vesk::settings
