/*
 * Keeps form drafts in an SQLite table by handing the database work to a Writer that lives on a
 * thread of its own. Writes and removals are queued and return at once, while take, views and
 * removeAll first flush the queue and then run on that thread with the caller blocked, so they see
 * what was queued before them. The current owner picks the rows and is repeated inside the sealed
 * body, which is checked on reading. The blocking calls must not be made from the writer thread,
 * where they would deadlock.
 */
#include "storage/draft_store.h"

#include "auth/token_protection.h"
#include "models/form_session.h"
#include "storage/local_cache.h"

#include <QAtomicInteger>
#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QUuid>

DraftStore *DraftStore::s_instance = nullptr;

namespace {
const QString kOwnerField = QStringLiteral("owner");
const QString kKeyField = QStringLiteral("key");
const QString kDraftField = QStringLiteral("draft");
} // namespace

// Lives in the store's thread with its own connection to the cache file.
// Queued writes of one key collapse into the latest.
class DraftStore::Writer : public QObject
{
public:
    // One queued change. It carries the owner as it was when queued, so a later setOwner does not
    // redirect a write that is still waiting.
    struct Op
    {
        bool remove = false;
        QString ownerTag;
        QString owner;
        QVariantMap draft;
    };

    // The random suffix gives each Writer a connection name of its own. No database is touched
    // here: the object is built in the caller's thread, and Qt expects a connection to be used in
    // the thread that made it, so opening waits for the first call in the writer thread.
    Writer(DraftStore *store, QString path)
        : m_store(store),
          m_path(std::move(path)),
          m_connection(QStringLiteral("VeskDrafts-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
    }

    ~Writer() override
    {
        if (m_db.isOpen())
            m_db.close();
        // The member handle has to be dropped before removeDatabase, which otherwise warns that
        // the connection is still in use.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }

    // Called from the owner's thread.
    void queue(const QString &key, Op op)
    {
        // The lock covers the map, the order and the flag. A key already waiting keeps its place
        // and only its content changes: puts of A, B, A write the second A and then B. With
        // m_scheduled set, a further put posts no second drain.
        QMutexLocker lock(&m_mutex);
        m_pending.insert(key, std::move(op));
        if (!m_order.contains(key))
            m_order.append(key);
        if (m_scheduled)
            return;
        m_scheduled = true;
        QMetaObject::invokeMethod(
            this, [this] { drain(); }, Qt::QueuedConnection);
    }

    // Runs both as the posted call and from flush. The lock is held only while one entry is taken,
    // so queue does not wait for the disk. The flag is cleared under the same lock that finds the
    // queue empty, so a put that comes right after posts a new drain.
    void drain()
    {
        for (;;) {
            QString key;
            Op op;
            {
                QMutexLocker lock(&m_mutex);
                if (m_order.isEmpty()) {
                    m_scheduled = false;
                    return;
                }
                key = m_order.takeFirst();
                op = m_pending.take(key);
            }
            // Only a stored draft is announced; removals and failed writes emit nothing. The
            // signal leaves from the writer thread, so with a default connection receivers in
            // other threads get it through their event loop.
            if (write(key, op) && !op.remove)
                emit m_store->written(key);
        }
    }

    bool open()
    {
        if (m_db.isOpen())
            return true;
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        m_db.setDatabaseName(m_path);
        // The cache's own connection may hold the file for a moment.
        m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!m_db.open()) {
            qWarning() << "[Drafts] Cannot open the cache:" << m_db.lastError().text();
            return false;
        }
        QSqlQuery q(m_db);
        // Each write is its own transaction, on disk before it is reported.
        q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
        if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS form_drafts (owner TEXT NOT NULL, key TEXT NOT NULL, "
                                   "view TEXT NOT NULL, saved_at INTEGER NOT NULL, body TEXT NOT NULL, "
                                   "PRIMARY KEY (owner, key))"))) {
            qWarning() << "[Drafts] Cannot create the drafts table:" << q.lastError().text();
            return false;
        }
        return true;
    }

    bool write(const QString &key, const Op &op)
    {
        if (!open())
            return false;
        QSqlQuery q(m_db);
        if (op.remove) {
            q.prepare(QStringLiteral("DELETE FROM form_drafts WHERE owner = ? AND key = ?"));
            q.addBindValue(op.ownerTag);
            q.addBindValue(key);
            return q.exec();
        }
        // Owner and key go inside the sealed text as well as into the columns, so read can tell
        // when a row and its body do not belong together.
        const QJsonObject sealed{
            {kOwnerField, op.owner}, {kKeyField, key}, {kDraftField, QJsonObject::fromVariantMap(op.draft)}};
        const QString body =
            m_protector.protect(QString::fromUtf8(QJsonDocument(sealed).toJson(QJsonDocument::Compact)));
        // An empty result is taken as a failed seal. A row already stored for this form then stays
        // as it is.
        if (body.isEmpty())
            return false;
        // The primary key is owner and key together, so a new draft replaces the form's earlier
        // row.
        q.prepare(QStringLiteral("INSERT OR REPLACE INTO form_drafts (owner, key, view, saved_at, body) "
                                 "VALUES (?, ?, ?, ?, ?)"));
        q.addBindValue(op.ownerTag);
        q.addBindValue(key);
        // The view is the part before the first slash: "orders/42" gives "orders", and a key
        // without a slash gives itself. A draft without savedAt gets 0 and so sorts first.
        q.addBindValue(key.section(QLatin1Char('/'), 0, 0));
        q.addBindValue(op.draft.value(QStringLiteral("savedAt")).toLongLong());
        q.addBindValue(body);
        if (!q.exec()) {
            qWarning() << "[Drafts] Cannot write a draft:" << q.lastError().text();
            return false;
        }
        return true;
    }

    // The owner's drafts (all keys, or one), unsealed and checked, oldest first.
    QList<QPair<QString, QVariantMap>> read(const QString &ownerTag, const QString &owner, const QString &onlyKey)
    {
        QList<QPair<QString, QVariantMap>> out;
        if (!open())
            return out;
        QSqlQuery q(m_db);
        // The query for one key needs no order, since the primary key allows it one row at most.
        q.prepare(onlyKey.isEmpty()
                      ? QStringLiteral("SELECT key, body FROM form_drafts WHERE owner = ? ORDER BY saved_at")
                      : QStringLiteral("SELECT key, body FROM form_drafts WHERE owner = ? AND key = ?"));
        q.addBindValue(ownerTag);
        if (!onlyKey.isEmpty())
            q.addBindValue(onlyKey);
        if (!q.exec())
            return out;
        while (q.next()) {
            const QString key = q.value(0).toString();
            const QString plain = m_protector.unprotect(q.value(1).toString());
            const QJsonObject sealed = QJsonDocument::fromJson(plain.toUtf8()).object();
            // A row not sealed for this owner and key is nobody's draft here.
            if (sealed.value(kOwnerField).toString() != owner || sealed.value(kKeyField).toString() != key)
                continue;
            out.append({key, sealed.value(kDraftField).toObject().toVariantMap()});
        }
        return out;
    }

    void removeOwner(const QString &ownerTag)
    {
        if (!open())
            return;
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("DELETE FROM form_drafts WHERE owner = ?"));
        q.addBindValue(ownerTag);
        q.exec();
    }

private:
    DraftStore *m_store;
    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
    TokenProtector m_protector;
    QMutex m_mutex;
    QHash<QString, Op> m_pending;
    QStringList m_order;
    bool m_scheduled = false;
};

DraftStore::DraftStore(const QString &databasePath, QObject *parent)
    : QObject(parent),
      m_thread(std::make_unique<QThread>())
{
    s_instance = this;
    const QString path = databasePath.isEmpty() ? LocalCache::databaseFilePath() : databasePath;
    // Built without a parent, because Qt refuses to move an object that has one to another thread.
    m_writer = new Writer(this, path);
    m_writer->moveToThread(m_thread.get());
    m_thread->setObjectName(QStringLiteral("VeskDrafts"));
    m_thread->start();
}

DraftStore::~DraftStore()
{
    // The order matters: flush writes what is queued, the Writer is then deleted in its own
    // thread, where its connection was made, and only after that does the thread's loop stop. With
    // the loop stopped first, the blocking calls would wait forever.
    flush();
    QMetaObject::invokeMethod(
        m_writer, [w = m_writer] { delete w; }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    if (s_instance == this)
        s_instance = nullptr;
}

DraftStore *DraftStore::instance()
{
    return s_instance;
}

void DraftStore::setOwner(const QString &owner)
{
    if (m_owner == owner)
        return;
    m_owner = owner;
    emit ownerChanged();
}

QString DraftStore::ownerTag() const
{
    // The table names no user: a digest of the id tells owners apart.
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArrayLiteral("vesk-drafts:") + m_owner.toUtf8(), QCryptographicHash::Sha256)
            .toHex());
}

void DraftStore::put(const QString &key, const QVariantMap &draft)
{
    if (m_owner.isEmpty() || key.isEmpty())
        return;
    Writer::Op op;
    op.ownerTag = ownerTag();
    op.owner = m_owner;
    op.draft = draft;
    m_writer->queue(key, std::move(op));
}

void DraftStore::remove(const QString &key)
{
    if (m_owner.isEmpty() || key.isEmpty())
        return;
    Writer::Op op;
    op.remove = true;
    op.ownerTag = ownerTag();
    m_writer->queue(key, std::move(op));
}

void DraftStore::flush()
{
    // Blocks until the queue is empty. A drain posted earlier by queue may still be waiting; it
    // then finds nothing to do.
    QMetaObject::invokeMethod(
        m_writer, [w = m_writer] { w->drain(); }, Qt::BlockingQueuedConnection);
}

QVariantMap DraftStore::take(const QString &key)
{
    if (m_owner.isEmpty() || key.isEmpty())
        return {};
    // The flush makes a put from just before visible. Despite the name, the row stays stored after
    // reading; remove deletes it.
    flush();
    QList<QPair<QString, QVariantMap>> found;
    const QString tag = ownerTag();
    QMetaObject::invokeMethod(
        m_writer, [&] { found = m_writer->read(tag, m_owner, key); }, Qt::BlockingQueuedConnection);
    return found.isEmpty() ? QVariantMap() : found.constFirst().second;
}

QStringList DraftStore::views()
{
    QStringList out;
    if (m_owner.isEmpty())
        return out;
    flush();
    QList<QPair<QString, QVariantMap>> found;
    const QString tag = ownerTag();
    QMetaObject::invokeMethod(
        m_writer, [&] { found = m_writer->read(tag, m_owner, QString()); }, Qt::BlockingQueuedConnection);
    for (const auto &entry : std::as_const(found)) {
        // Rows come oldest first, so a view is placed by its oldest draft: keys a/1, b/1, a/2 give
        // a, b.
        const QString view = entry.first.section(QLatin1Char('/'), 0, 0);
        if (!out.contains(view))
            out.append(view);
    }
    return out;
}

void DraftStore::removeAll()
{
    if (m_owner.isEmpty())
        return;
    // Queued writes go to disk first, so none can land after the delete and bring a draft back.
    flush();
    const QString tag = ownerTag();
    QMetaObject::invokeMethod(
        m_writer, [&] { m_writer->removeOwner(tag); }, Qt::BlockingQueuedConnection);
    for (const QPointer<FormSession> &s : std::as_const(m_sessions)) {
        if (s)
            s->forgetDraft();
    }
}

QList<QObject *> DraftStore::unsaved(const QString &view) const
{
    QList<QObject *> out;
    for (const QPointer<FormSession> &s : m_sessions) {
        if (!s || !s->dirty() || s->draftKey().isEmpty())
            continue;
        if (view.isEmpty() || s->draftKey().section(QLatin1Char('/'), 0, 0) == view)
            out.append(s.data());
    }
    return out;
}

void DraftStore::enlist(FormSession *session)
{
    if (!m_sessions.contains(session))
        m_sessions.append(session);
}

void DraftStore::delist(FormSession *session)
{
    m_sessions.removeAll(session);
    // Pointers to forms already destroyed have turned null and are cleared out on the same
    // occasion.
    m_sessions.removeAll(nullptr);
}
