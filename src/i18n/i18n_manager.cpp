/*
 * Holds both dictionaries in memory from construction on, so switching language only changes which
 * one t() searches and needs no reload. A key is resolved by walking nested JSON objects, and an
 * empty result at any stage means "not found" and triggers the next fallback. The language code is
 * checked against the supported pair both when read from the cache and when set.
 */
#include "i18n/i18n_manager.h"

#include "storage/local_cache.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QJsonValue>

I18nManager *I18nManager::s_instance = nullptr;

namespace {
const QString kLanguageKey = QStringLiteral("app_language");
constexpr int kLanguageLifetimeSeconds = 31536000; // one year

bool isSupportedLanguage(const QString &lang)
{
    return lang == QLatin1String("vi") || lang == QLatin1String("en");
}
} // namespace

I18nManager::I18nManager(QObject *parent)
    : QObject(parent)
{
    s_instance = this;
    if (LocalCache *cache = LocalCache::instance()) {
        const QString stored = cache->get(kLanguageKey);
        // An absent or unsupported cached value leaves the default "vi" in place.
        if (isSupportedLanguage(stored))
            m_language = stored;
    }
    loadDictionaries();
}

I18nManager::~I18nManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

I18nManager *I18nManager::instance()
{
    return s_instance;
}

void I18nManager::setLanguage(const QString &lang)
{
    // Returning early for the current language avoids a needless cache write and signal. An
    // unsupported code is ignored silently.
    if (lang == m_language || !isSupportedLanguage(lang))
        return;
    m_language = lang;
    if (LocalCache *cache = LocalCache::instance())
        cache->set(kLanguageKey, lang, kLanguageLifetimeSeconds);
    emit languageChanged(m_language);
}

void I18nManager::toggleLanguage()
{
    setLanguage(m_language == QLatin1String("vi") ? QStringLiteral("en") : QStringLiteral("vi"));
}

QString I18nManager::t(const QString &key, const QVariantMap &params) const
{
    const bool english = m_language == QLatin1String("en");
    QString text = resolveKey(english ? m_enDict : m_viDict, key);
    // The fallback goes one way, from Vietnamese to English. An entry whose text is empty counts
    // as missing.
    if (text.isEmpty() && !english)
        text = resolveKey(m_enDict, key);
    if (text.isEmpty())
        return key;
    // QVariantMap iterates in ascending key order; each replacement sees the
    // text as the previous ones left it.
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        text.replace(QLatin1Char('{') + it.key() + QLatin1Char('}'), it.value().toString());
    return text;
}

void I18nManager::loadDictionaries()
{
    m_viDict = loadJsonFile(QStringLiteral(":/VeskVaroravudERP/locales/vi.json"));
    // An unreadable or malformed resource also yields an empty object, so this second path covers
    // both cases.
    if (m_viDict.isEmpty())
        m_viDict = loadJsonFile(QStringLiteral("locales/vi.json"));
    m_enDict = loadJsonFile(QStringLiteral(":/VeskVaroravudERP/locales/en.json"));
    if (m_enDict.isEmpty())
        m_enDict = loadJsonFile(QStringLiteral("locales/en.json"));
    qDebug() << "[I18n] Loaded dictionaries. Current language:" << m_language;
}

QJsonObject I18nManager::loadJsonFile(const QString &path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A relative path is tried against the working directory first, then against the program's
        // own folder.
        file.setFileName(QCoreApplication::applicationDirPath() + QLatin1Char('/') + path);
        if (!file.open(QIODevice::ReadOnly)) {
            qWarning() << "[I18n] Failed to load locale file:" << path;
            return {};
        }
    }
    return QJsonDocument::fromJson(file.readAll()).object();
}

QString I18nManager::resolveKey(const QJsonObject &dict, const QString &key)
{
    QJsonValue current(dict);
    // For "common.save" the first pass steps into the "common" object and the second takes its
    // "save" value. A missing part gives an undefined value, which ends the walk at the next part
    // or fails the string check below, as does a key that stops at an object.
    for (const QString &part : key.split(QLatin1Char('.'))) {
        if (!current.isObject())
            return {};
        current = current.toObject().value(part);
    }
    return current.isString() ? current.toString() : QString();
}
