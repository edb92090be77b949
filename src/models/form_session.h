#pragma once

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QTimer;

#include <functional>

// What one form holds: the fields being typed, the record they belong to
// (or a new one), and the saves of it on their way. Every form of the
// program keeps its state here, so they all keep the same promises:
//
// - Nothing typed is lost. A reply to a save made for an earlier record
//   shown (`generation`) never changes what the form shows; a reply for the
//   record shown takes what was sent as saved and leaves what was typed
//   since as typed (`dirty`).
// - A Save pressed while a save of the same record is on its way, after a
//   change, waits (`queued`) and is sent when the first answers, with the
//   form's values at that moment; after a create it is an update of the id
//   created. Without a change it sends nothing and says so ("already").
//   A refusal of the first keeps the waiting values in the form, unsent.
// - A list reply re-selects only when `holdsInput` is false: the form holds
//   nothing of the user's (not new, nothing changed, nothing on its way).
// - A save's outcome belongs to the record it was sent for: `status` tells
//   the form shown about its own saves only; the outcome of a save of a
//   record no longer shown goes to `earlier`, naming that record.
//
// - A stored record shown without a usable id (missing, empty, not a text or
//   a number) is read-only (`readOnly`): it cannot be saved, as an update
//   has no path and a save without an id would create another record.
//
// The session sends its saves itself through the view's `scope`:
// `createOperation` (no id yet) or `updateOperation` with the arguments the
// `payload` rule makes of the values at the moment of sending.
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
    // A save of the record shown is on its way with just what the form
    // holds: Save now would send nothing new.
    Q_PROPERTY(bool sendingShown READ sendingShown NOTIFY savingChanged)
    Q_PROPERTY(bool holdsInput READ holdsInput NOTIFY holdsInputChanged)
    Q_PROPERTY(QString idKey READ idKey WRITE setIdKey NOTIFY idKeyChanged)
    // The view's ApiScope: the only road of the form's saves.
    Q_PROPERTY(QObject *scope READ scope WRITE setScope NOTIFY roadChanged)
    Q_PROPERTY(QString createOperation READ createOperation WRITE setCreateOperation NOTIFY roadChanged)
    Q_PROPERTY(QString updateOperation READ updateOperation WRITE setUpdateOperation NOTIFY roadChanged)
    // (fields, id) => the request: an object is the body (create: [body],
    // update: [id, body]); an array is the operation's arguments as they
    // are; null, undefined or false sends nothing (the rule told why).
    Q_PROPERTY(QJSValue payload READ payload WRITE setPayload NOTIFY roadChanged)
    // (reply) => the record written, where a reply wraps it; else the reply.
    Q_PROPERTY(QJSValue recordOf READ recordOf WRITE setRecordOf NOTIFY roadChanged)
    // (fields, record) => the record's name in messages ("AUD1"); else its id.
    Q_PROPERTY(QJSValue nameOf READ nameOf WRITE setNameOf NOTIFY roadChanged)
    // The form's own save: { state, name, error } with state "" (nothing
    // said), "saving", "queued", "already" (Save again without a change),
    // "stored" or "refused"; `name` is the record's.
    Q_PROPERTY(QVariantMap status READ status NOTIFY statusChanged)
    // The last outcome of a save of a record the form no longer shows:
    // { state: "stored" | "refused", name, error }, or empty.
    Q_PROPERTY(QVariantMap earlier READ earlier NOTIFY statusChanged)
    // Where the form's typing not yet stored is kept ("<tab id>/<form>");
    // empty: nowhere. Unsaved typing is written to the draft store about a
    // second after the last change, removed once stored or discarded.
    Q_PROPERTY(QString draftKey READ draftKey WRITE setDraftKey NOTIFY draftKeyChanged)
    // Fields never written to a draft (passwords).
    Q_PROPERTY(QStringList draftSkip READ draftSkip WRITE setDraftSkip NOTIFY draftKeyChanged)
    // Milliseconds of quiet after a change before its draft is written.
    Q_PROPERTY(int draftDelay READ draftDelay WRITE setDraftDelay NOTIFY draftKeyChanged)
    // The draft the form shows, offered back after a sign-in or a restart:
    // { savedAt (ms), at ("HH:mm") }; empty when it shows none.
    Q_PROPERTY(QVariantMap draft READ draft NOTIFY draftChanged)
    // The draft's time ("HH:mm"); empty when the form shows no draft.
    Q_PROPERTY(QString draftAt READ draftAt NOTIFY draftChanged)
    // Fields the user typed over that the backend has changed since (each
    // holds the user's value; the record shown is the current one).
    Q_PROPERTY(QStringList changedOnServer READ changedOnServer NOTIFY draftChanged)

public:
    explicit FormSession(QObject *parent = nullptr);
    ~FormSession() override;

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
    bool sendingShown() const;
    bool holdsInput() const { return m_isNew || m_dirty || saving() || queued(); }
    QString idKey() const { return m_idKey; }
    void setIdKey(const QString &key);
    QObject *scope() const { return m_scope; }
    void setScope(QObject *scope);
    QString createOperation() const { return m_createOperation; }
    void setCreateOperation(const QString &operation);
    QString updateOperation() const { return m_updateOperation; }
    void setUpdateOperation(const QString &operation);
    QJSValue payload() const { return m_payload; }
    void setPayload(const QJSValue &rule);
    QJSValue recordOf() const { return m_recordOf; }
    void setRecordOf(const QJSValue &rule);
    QJSValue nameOf() const { return m_nameOf; }
    void setNameOf(const QJSValue &rule);
    QVariantMap status() const;
    QVariantMap earlier() const;
    QString draftKey() const { return m_draftKey; }
    void setDraftKey(const QString &key);
    QStringList draftSkip() const { return m_draftSkip; }
    void setDraftSkip(const QStringList &keys);
    int draftDelay() const { return m_draftDelay; }
    void setDraftDelay(int ms);
    QVariantMap draft() const { return m_draft; }
    QString draftAt() const { return m_draft.value(QStringLiteral("at")).toString(); }
    QStringList changedOnServer() const { return m_changedOnServer; }

    // In place of the scope (tests of the session alone): sends one save
    // and returns whether it went; its reply comes back through answer().
    using Road = std::function<bool(int ticket, const QString &id, const QVariantMap &fields)>;
    void setRoad(Road road) { m_road = std::move(road); }
    // The reply to the save sent under `ticket`.
    void answer(int ticket, bool success, const QVariant &record = QVariant(), const QString &errorMsg = QString(),
                int statusCode = 0);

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
    // on its way and the form changed since; this one follows it),
    // "already" (on its way with these very values: nothing more to send),
    // or "" when nothing could be sent (`refused` tells why; for a
    // read-only record, with the reason).
    Q_INVOKABLE QString save();
    // The saves on their way: [{ id, fields }] ("" id: a create).
    Q_INVOKABLE QVariantList inFlight() const;

    // Shows the draft kept under draftKey, if any: the record it was typed
    // over (or a new one) with the typed values on it. Sends nothing.
    Q_INVOKABLE bool restoreDraft();
    // Throws the typing away: the draft goes and the form shows the record
    // (or the new record's first values) again.
    Q_INVOKABLE void discardDraft();
    // The list brought the record shown as it is now on the backend: while
    // the user's typing is on it, fields the user left take the current
    // values and fields both changed are marked (`changedOnServer`).
    Q_INVOKABLE void compareWith(const QVariantMap &record, const QVariantMap &fields);
    // Writes the pending draft now (the form goes away).
    void writeDraftNow();
    // The store dropped every draft: this form keeps none until typed again.
    void forgetDraft();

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
    void roadChanged();
    void statusChanged();
    void draftKeyChanged();
    void draftChanged();
    // Each stored write, the first of a run too: what the reply carries (the
    // record, or what the operation answers), the id written and the values
    // sent.
    void written(const QVariant &reply, const QString &id, const QVariantMap &fields);
    // The last save of a run was stored. `shown`: the form still shows the
    // record saved; `created`: the run began with a create.
    void stored(const QVariantMap &record, bool shown, bool created);
    // A save was refused (or could not be sent); any save queued behind it
    // for the same record is not sent, and the form keeps what it holds.
    void refused(const QString &errorMsg, bool shown, int statusCode);

private:
    struct Save
    {
        int ticket = 0;
        int generation = 0;
        QString id; // empty: a create whose id is not known yet
        bool created = false;
        QVariantMap fields;
        QString name;
    };
    struct Waiting
    {
        int generation = 0;
        QString id;
        bool created = false; // the run it follows began with a create
        bool frozen = false;  // the form moved on: `fields` are what it held then
        QVariantMap fields;
    };

    const Save *lastSent() const;
    bool sameRecord(int generation, const QString &id, int otherGeneration, const QString &otherId) const;
    bool send(int generation, const QString &id, bool created, const QVariantMap &fields);
    bool sendThroughScope(int ticket, const QString &id, const QVariantMap &fields);
    QString nameFor(const QVariantMap &fields, const QVariantMap &record) const;
    void setStatus(const QString &state, const QString &name = QString(), const QString &error = QString());
    void moveOn(bool keepStatus = false);
    void setFieldsMap(const QVariantMap &fields);
    void setSaved(const QVariantMap &saved);
    void updateDirty();
    // Emits the change signals of what the given step may have changed.
    class Notifier;
    // After every step: writes, schedules or removes the draft.
    void noteDraft();
    void writeDraft();
    QVariantMap withoutSkipped(const QVariantMap &values) const;

    QVariantMap m_fields;
    QVariantMap m_saved;
    QVariantMap m_record;
    QString m_recordId;
    bool m_isNew = false;
    bool m_readOnly = false;
    bool m_dirty = false;
    int m_generation = 0;
    QString m_idKey = QStringLiteral("id");
    QPointer<QObject> m_scope;
    QString m_createOperation;
    QString m_updateOperation;
    QJSValue m_payload;
    QJSValue m_nameOf;
    QJSValue m_recordOf;
    Road m_road;
    QString m_state, m_stateName, m_stateError;
    QString m_earlierState, m_earlierName, m_earlierError;
    int m_nextTicket = 0;
    QList<Save> m_inFlight;
    QList<Waiting> m_waiting;
    QString m_draftKey;
    QStringList m_draftSkip;
    int m_draftDelay = 700;
    QTimer *m_draftTimer = nullptr;
    qint64 m_draftPendingSince = 0;
    bool m_draftKept = false; // a draft of this form is in the store
    bool m_draftHeld = false; // dropped by the store: none until typed again
    QVariantMap m_draft;
    QStringList m_changedOnServer;
};
