/*
 * Stores text and JSON under string keys in one SQLite table, with the second at which each entry
 * expires. The constructor opens the file, creates the table and purges expired rows; get filters
 * by expiry again, so entries that lapse while the program runs read as missing. setJson and
 * getJson turn values into compact JSON text and back, and go through set and get. While the
 * database is closed, writes do nothing and reads give empty results.
 */
#include "storage/local_cache.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJSValue>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

LocalCache *LocalCache::s_instance = nullptr;

namespace {
const QString kConnectionName = QStringLiteral("VeskLocalCacheConnection");

qint64 nowSeconds()
{
    return QDateTime::currentSecsSinceEpoch();
}

// The file holds the sign-in tokens: only the owner may read it, and only the
// owner may list its folder.
void restrictToOwner(const QString &folder, const QString &file)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The file is made empty before SQLite opens it, so that its permissions are in place before
    // the first token is written. SQLite takes an empty file as a new database.
    if (!QFile::exists(file)) {
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.close();
    }
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
} // namespace

LocalCache::LocalCache(QObject *parent)
    : QObject(parent)
{
    s_instance = this;
    initDatabase();
}

LocalCache::~LocalCache()
{
    if (m_db.isOpen())
        m_db.close();
    // removeDatabase expects no handle to the connection to be left, so the member is cleared
    // first.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(kConnectionName);
    if (s_instance == this)
        s_instance = nullptr;
}

LocalCache *LocalCache::instance()
{
    return s_instance;
}

QString LocalCache::databaseFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/vesk_erp_cache.sqlite");
}

bool LocalCache::initDatabase()
{
    if (m_db.isOpen())
        return true;

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    const QString filePath = folder + QStringLiteral("/vesk_erp_cache.sqlite");
    restrictToOwner(folder, filePath);

    // A connection already registered under this name is taken over without being opened, since
    // adding the name again would replace it.
    if (QSqlDatabase::contains(kConnectionName))
        m_db = QSqlDatabase::database(kConnectionName, false);
    else
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConnectionName);
    m_db.setDatabaseName(filePath);
    // The drafts are written to the same file from a thread of their own.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));

    if (!m_db.open()) {
        qWarning() << "[LocalCache] Failed to open SQLite cache database:" << m_db.lastError().text();
        return false;
    }

    QSqlQuery create(m_db);
    if (!create.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS app_cache (  key TEXT PRIMARY KEY,  value TEXT NOT "
                                    "NULL,  expires_at INTEGER NOT NULL)"))) {
        qWarning() << "[LocalCache] Failed to create app_cache table:" << create.lastError().text();
        return false;
    }

    QSqlQuery purge(m_db);
    // The strict comparison matches the one in get: an entry set at second 1000 for 60 seconds has
    // expires_at 1060, still reads at 1060, and is purged from 1061 on.
    purge.prepare(QStringLiteral("DELETE FROM app_cache WHERE expires_at < :now"));
    purge.bindValue(QStringLiteral(":now"), nowSeconds());
    purge.exec();

    qDebug() << "[LocalCache] SQLite Cache initialized at:" << filePath;
    return true;
}

void LocalCache::set(const QString &key, const QString &value, int ttlSeconds)
{
    if (!m_db.isOpen())
        return;
    QSqlQuery q(m_db);
    q.prepare(
        QStringLiteral("INSERT OR REPLACE INTO app_cache (key, value, expires_at) VALUES (:key, :value, :expires_at)"));
    q.bindValue(QStringLiteral(":key"), key);
    // NOT NULL column: a null QString would bind as NULL and the write would
    // silently fail, so store empty text instead.
    q.bindValue(QStringLiteral(":value"), value.isNull() ? QStringLiteral("") : value);
    q.bindValue(QStringLiteral(":expires_at"), nowSeconds() + ttlSeconds);
    q.exec();
}

QString LocalCache::get(const QString &key)
{
    if (!m_db.isOpen())
        return QString();
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("SELECT value FROM app_cache WHERE key = :key AND expires_at >= :now LIMIT 1"));
    q.bindValue(QStringLiteral(":key"), key);
    q.bindValue(QStringLiteral(":now"), nowSeconds());
    if (q.exec() && q.next())
        return q.value(0).toString();
    return QString();
}

void LocalCache::remove(const QString &key)
{
    if (!m_db.isOpen())
        return;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("DELETE FROM app_cache WHERE key = :key"));
    q.bindValue(QStringLiteral(":key"), key);
    q.exec();
}

void LocalCache::clear()
{
    if (!m_db.isOpen())
        return;
    QSqlQuery q(m_db);
    // Form drafts sit in another table of the same file and are not touched.
    q.exec(QStringLiteral("DELETE FROM app_cache"));
}

void LocalCache::setJson(const QString &key, const QVariant &data, int ttlSeconds)
{
    // Values from QML arrive as QJSValue-backed variants; unwrap them first.
    QVariant v = data;
    if (v.userType() == qMetaTypeId<QJSValue>())
        v = v.value<QJSValue>().toVariant();

    QJsonDocument doc;
    const int type = v.userType();
    if (type == QMetaType::QVariantMap || type == QMetaType::QJsonObject || type == QMetaType::QVariantHash) {
        doc = QJsonDocument(QJsonObject::fromVariantMap(v.toMap()));
        // A QJsonObject is taken as it is, in place of the document built through the map above.
        if (type == QMetaType::QJsonObject)
            doc = QJsonDocument(v.toJsonObject());
    } else if (type == QMetaType::QVariantList || type == QMetaType::QJsonArray || type == QMetaType::QStringList) {
        doc = QJsonDocument(type == QMetaType::QJsonArray ? v.toJsonArray() : QJsonArray::fromVariantList(v.toList()));
    } else {
        // Plain scalars are not stored, and an entry already under the key stays as it was.
        return;
    }
    set(key, QString::fromUtf8(doc.toJson(QJsonDocument::Compact)), ttlSeconds);
}

QVariant LocalCache::getJson(const QString &key)
{
    const QString text = get(key);
    // Missing, expired and unparsable entries come back as an invalid QVariant, while a stored {}
    // gives a valid empty map, so callers can tell them apart with isValid.
    if (text.isEmpty())
        return QVariant();
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (doc.isNull())
        return QVariant();
    if (doc.isObject())
        return doc.object().toVariantMap();
    return doc.array().toVariantList();
}
