#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <memory>

class QThread;
class FormSession;

// Typing not yet stored, per signed-in user and form, kept in the local
// cache so that neither a session that ends, a tab that closes, a window
// that shuts nor a process that dies takes it away.
//
// A draft is { key, view, recordId, isNew, record, base, fields, savedAt }:
// the form's values, the values they were typed over (`base`), the record
// shown (or a new one) and the time. Its body is sealed with the same key
// and cipher as the cached sign-in and names its owner inside the seal, so
// neither another user of the machine nor a row moved between owners reads
// it. Rows are written by a thread of their own, each in its own
// transaction, so typing never waits for the disk and a kill keeps every
// draft reported written.
//
// The store also knows the forms alive that keep drafts, so the window can
// ask before a tab, or the whole sign-in, throws their typing away.
class DraftStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString owner READ owner NOTIFY ownerChanged)

public:
    // An empty path means the local cache's database file.
    explicit DraftStore(const QString &databasePath = QString(), QObject *parent = nullptr);
    ~DraftStore() override;

    static DraftStore *instance();

    QString owner() const { return m_owner; }
    // Whose drafts are read and written: the signed-in user's id, or "" for
    // nobody (drafts are then neither written nor read).
    void setOwner(const QString &owner);

    // Queues the draft of `key` for writing (the latest one of a key wins).
    void put(const QString &key, const QVariantMap &draft);
    // The owner's draft of `key`, or an empty map.
    QVariantMap take(const QString &key);
    Q_INVOKABLE void remove(const QString &key);
    // Waits until every draft queued is on disk.
    void flush();

    // The views (tab ids) that hold drafts of the owner, oldest first.
    Q_INVOKABLE QStringList views();
    // Removes every draft of the owner.
    Q_INVOKABLE void removeAll();

    // The forms alive that keep drafts and hold unsaved typing, in `view`
    // ("" for every view).
    Q_INVOKABLE QList<QObject *> unsaved(const QString &view = QString()) const;
    void enlist(FormSession *session);
    void delist(FormSession *session);

signals:
    void ownerChanged();
    // A draft reached the disk (tests and the kill loop wait on it).
    void written(const QString &key);

private:
    class Writer;

    QString ownerTag() const;
    QString m_owner;
    std::unique_ptr<QThread> m_thread;
    Writer *m_writer = nullptr;
    QList<QPointer<FormSession>> m_sessions;
    static DraftStore *s_instance;
};
