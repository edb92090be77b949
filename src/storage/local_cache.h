#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QVariant>

// The client's only persistent store: a key-value table with a per-entry
// expiry time, in an SQLite file in the user's application-data folder.
class LocalCache : public QObject
{
    Q_OBJECT
public:
    explicit LocalCache(QObject *parent = nullptr);
    ~LocalCache() override;

    static LocalCache *instance();

    Q_INVOKABLE bool initDatabase();
    Q_INVOKABLE void set(const QString &key, const QString &value, int ttlSeconds = 86400);
    Q_INVOKABLE QString get(const QString &key);
    Q_INVOKABLE void remove(const QString &key);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void setJson(const QString &key, const QVariant &data, int ttlSeconds = 86400);
    Q_INVOKABLE QVariant getJson(const QString &key);

    // Where the database file lives (application-data folder + file name).
    static QString databaseFilePath();

private:
    QSqlDatabase m_db;
    static LocalCache *s_instance;
};
