#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What one form holds: the fields being typed, the record they belong to
// (or a new one), and the saves of it on their way. Every form of the
// program keeps its state here, so they all keep the same promises:
//
// - Nothing typed is lost. A reply to a save made for an earlier record
//   shown (`generation`) never changes what the form shows; a reply for the
//   record shown takes what was sent as saved and leaves what was typed
//   since as typed (`dirty`).
// - A Save pressed while a save of the same record is on its way waits
//   (`queued`) and is sent when the first answers, with the form's values
//   at that moment; after a create it is an update of the id created. It is
//   never dropped: a refusal of the first is reported and leaves the form
//   as it is.
// - A list reply re-selects only when `holdsInput` is false: the form holds
//   nothing of the user's (not new, nothing changed, nothing on its way).
//
// - A stored record shown without a usable id (missing, empty, not a text or
//   a number) is read-only (`readOnly`): it cannot be saved, as an update
//   has no path and a save without an id would create another record.
//
// The view sends through `sender(ticket, recordId, fields)` (an empty id
// creates; the function returns whether the request went) and hands the
// reply back with `answer(ticket, success, record, errorMsg)`; `stored` and
// `refused` then say what to tell the user.
class FormSession : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap fields READ fields NOTIFY fieldsChanged)
    Q_PROPERTY(QVariantMap savedFields READ savedFields NOTIFY savedFieldsChanged)
    Q_PROPERTY(QVariantMap record READ record NOTIFY recordChanged)
    Q_PROPERTY(QString recordId READ recordId NOTIFY recordChanged)
    Q_PROPERTY(bool isNew READ isNew NOTIFY recordChanged)
    Q_PROPERTY(bool readOnly READ readOnly NOTIFY recordChanged)
    Q_PROPERTY(bool dirty READ dirty NOTIFY dirtyChanged)
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(bool queued READ queued NOTIFY savingChanged)
    Q_PROPERTY(bool holdsInput READ holdsInput NOTIFY holdsInputChanged)
    Q_PROPERTY(QString idKey READ idKey WRITE setIdKey NOTIFY idKeyChanged)
    Q_PROPERTY(QJSValue sender READ sender WRITE setSender NOTIFY senderChanged)

public:
    explicit FormSession(QObject *parent = nullptr);

    QVariantMap fields() const { return m_fields; }
    QVariantMap savedFields() const { return m_saved; }
    QVariantMap record() const { return m_record; }
    QString recordId() const { return m_recordId; }
    bool isNew() const { return m_isNew; }
    bool readOnly() const { return m_readOnly; }
    bool dirty() const { return m_dirty; }
    int generation() const { return m_generation; }
    bool saving() const;
    bool queued() const;
    bool holdsInput() const { return m_isNew || m_dirty || saving() || queued(); }
    QString idKey() const { return m_idKey; }
    void setIdKey(const QString &key);
    QJSValue sender() const { return m_sender; }
    void setSender(const QJSValue &sender);

    // Shows a stored record (its id read under idKey) with the form's
    // fields made from it.
    Q_INVOKABLE void show(const QVariantMap &record, const QVariantMap &fields);
    // Starts a new record with these fields (blank or defaults).
    Q_INVOKABLE void startNew(const QVariantMap &fields = QVariantMap());
    // Shows nothing.
    Q_INVOKABLE void clear();
    Q_INVOKABLE void setField(const QString &key, const QVariant &value);
    Q_INVOKABLE void setFields(const QVariantMap &values);
    Q_INVOKABLE QVariant value(const QString &key) const { return m_fields.value(key); }
    // The fields as last saved or shown.
    Q_INVOKABLE void revert();
    // The usable id of a record (read under idKey), or "" when it has none:
    // such a record is not written back from anywhere, the list included.
    Q_INVOKABLE QString idOf(const QVariant &record) const;

    // Saves what the form holds: "sent", "queued" (a save of this record is
    // on its way; this one follows it), or "" when nothing could be sent
    // (`refused` tells why; for a read-only record, with the reason).
    Q_INVOKABLE QString save();
    // The reply to the save sent under `ticket`.
    Q_INVOKABLE void answer(int ticket, bool success, const QVariant &record = QVariant(),
                            const QString &errorMsg = QString());

    // Two field values the form counts as one: unset values (undefined,
    // null, "") are equal, a number equals its text, lists and objects
    // compare member by member.
    static bool sameValue(const QVariant &a, const QVariant &b);

signals:
    void fieldsChanged();
    void savedFieldsChanged();
    void recordChanged();
    void dirtyChanged();
    void generationChanged();
    void savingChanged();
    void holdsInputChanged();
    void idKeyChanged();
    void senderChanged();
    // The last save of a run was stored. `shown`: the form still shows the
    // record saved; `created`: the run began with a create.
    void stored(const QVariantMap &record, bool shown, bool created);
    // A save was refused (or could not be sent); any save queued behind it
    // for the same record is not sent, and the form keeps what it holds.
    void refused(const QString &errorMsg, bool shown);

private:
    struct Save
    {
        int ticket = 0;
        int generation = 0;
        QString id; // empty: a create whose id is not known yet
        bool created = false;
        QVariantMap fields;
    };
    struct Waiting
    {
        int generation = 0;
        QString id;
        bool created = false; // the run it follows began with a create
        bool frozen = false;  // the form moved on: `fields` are what it held then
        QVariantMap fields;
    };

    bool sameRecord(int generation, const QString &id, int otherGeneration, const QString &otherId) const;
    bool send(int generation, const QString &id, bool created, const QVariantMap &fields);
    void moveOn();
    void setFieldsMap(const QVariantMap &fields);
    void setSaved(const QVariantMap &saved);
    void updateDirty();
    // Emits the change signals of what the given step may have changed.
    class Notifier;

    QVariantMap m_fields;
    QVariantMap m_saved;
    QVariantMap m_record;
    QString m_recordId;
    bool m_isNew = false;
    bool m_readOnly = false;
    bool m_dirty = false;
    int m_generation = 0;
    QString m_idKey = QStringLiteral("id");
    QJSValue m_sender;
    int m_nextTicket = 0;
    QList<Save> m_inFlight;
    QList<Waiting> m_waiting;
};
