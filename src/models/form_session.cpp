/*
 * Keeps a form's typed values beside the last saved ones and runs its saves and its draft around
 * that pair. Steps that change fields, record or saves run under a Notifier, which on leaving
 * updates the draft and emits signals for what differs. A save goes out under a ticket and stays
 * in m_inFlight until answer() takes it; one pressed meanwhile may wait in m_waiting, and answer()
 * sends it on. The generation grows whenever the form shows, starts or clears a record, which is
 * how a late reply is told from a current one.
 */
#include "models/form_session.h"

#include "i18n/i18n_manager.h"
#include "models/record_id.h"
#include "network/api_scope.h"
#include "storage/draft_store.h"

#include <QDateTime>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQmlInfo>
#include <QTimer>

namespace {

// Only undefined, null and empty text are unset. 0 and false count as values, so typing 0 into a
// blank field is a change.
bool isUnset(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    if (v.metaType() == QMetaType::fromType<QJSValue>()) {
        const QJSValue js = v.value<QJSValue>();
        return js.isUndefined() || js.isNull() || (js.isString() && js.toString().isEmpty());
    }
    return v.typeId() == QMetaType::QString && v.toString().isEmpty();
}

// The types sameValue compares by their text. Lists and maps are left out, as they are compared
// member by member.
bool isPlain(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A number's text as the script writes it (12, not 12.0).
QString plainText(const QVariant &v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QJSValue(v.toDouble()).toString();
    return v.toString();
}

// Values coming from script as they are stored: plain variants, lists and
// maps, never script wrappers.
QVariant plainValue(const QVariant &v)
{
    // A script wrapper refers to the script's own object, so a later change there would show
    // through in the stored value; the conversion cuts that tie.
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        return v.value<QJSValue>().toVariant();
    return v;
}

} // namespace

// Collects the observable state before a step and signals what differs
// after it.
class FormSession::Notifier
{
public:
    // Takes copies before the step begins. saving(), queued() and the like are computed from the
    // lists, so their results are kept rather than the lists themselves.
    explicit Notifier(FormSession *s)
        : m_s(s),
          m_fields(s->m_fields),
          m_saved(s->m_saved),
          m_record(s->m_record),
          m_recordId(s->m_recordId),
          m_isNew(s->m_isNew),
          m_readOnly(s->m_readOnly),
          m_dirty(s->m_dirty),
          m_generation(s->m_generation),
          m_saving(s->saving()),
          m_queued(s->queued()),
          m_sendingShown(s->sendingShown()),
          m_holds(s->holdsInput()),
          m_status(s->status()),
          m_earlier(s->earlier()),
          m_draft(s->m_draft),
          m_changedOnServer(s->m_changedOnServer)
    {
    }
    // Signals go out only when the whole step is done, so a handler never reads a half-changed
    // form. noteDraft comes first because it may clear m_draft and m_changedOnServer, which the
    // last comparison then reports.
    ~Notifier()
    {
        m_s->noteDraft();
        if (m_generation != m_s->m_generation)
            emit m_s->generationChanged();
        if (m_record != m_s->m_record || m_recordId != m_s->m_recordId || m_isNew != m_s->m_isNew
            || m_readOnly != m_s->m_readOnly)
            emit m_s->recordChanged();
        if (m_saved != m_s->m_saved)
            emit m_s->savedFieldsChanged();
        if (m_fields != m_s->m_fields)
            emit m_s->fieldsChanged();
        if (m_dirty != m_s->m_dirty)
            emit m_s->dirtyChanged();
        if (m_saving != m_s->saving() || m_queued != m_s->queued() || m_sendingShown != m_s->sendingShown())
            emit m_s->savingChanged();
        if (m_holds != m_s->holdsInput())
            emit m_s->holdsInputChanged();
        if (m_status != m_s->status() || m_earlier != m_s->earlier())
            emit m_s->statusChanged();
        if (m_draft != m_s->m_draft || m_changedOnServer != m_s->m_changedOnServer)
            emit m_s->draftChanged();
    }

private:
    FormSession *m_s;
    QVariantMap m_fields, m_saved, m_record;
    QString m_recordId;
    bool m_isNew, m_readOnly, m_dirty;
    int m_generation;
    bool m_saving, m_queued, m_sendingShown, m_holds;
    QVariantMap m_status, m_earlier;
    QVariantMap m_draft;
    QStringList m_changedOnServer;
};

FormSession::FormSession(QObject *parent)
    : QObject(parent)
{
}

FormSession::~FormSession()
{
    // The form goes (a tab closed, a sign-in ended, the window shut): its
    // typing stays as a draft.
    writeDraftNow();
    if (DraftStore *store = DraftStore::instance())
        store->delist(this);
}

// The order of the cases matters: unset values are settled first, so that null equals "" whatever
// their types, then plain values by text, then containers, and QVariant's own comparison takes the
// rest.
bool FormSession::sameValue(const QVariant &a0, const QVariant &b0)
{
    const QVariant a = plainValue(a0);
    const QVariant b = plainValue(b0);
    const bool aUnset = isUnset(a);
    const bool bUnset = isUnset(b);
    if (aUnset || bUnset)
        return aUnset && bUnset;
    // The number 12 and the text "12" both read "12" and are equal; this keeps a text field from
    // looking changed when the record holds a number.
    if (isPlain(a) && isPlain(b))
        return plainText(a) == plainText(b);
    if (a.typeId() == QMetaType::QVariantList && b.typeId() == QMetaType::QVariantList) {
        const QVariantList la = a.toList();
        const QVariantList lb = b.toList();
        if (la.size() != lb.size())
            return false;
        for (qsizetype i = 0; i < la.size(); ++i) {
            if (!sameValue(la.at(i), lb.at(i)))
                return false;
        }
        return true;
    }
    if (a.typeId() == QMetaType::QVariantMap && b.typeId() == QMetaType::QVariantMap) {
        const QVariantMap ma = a.toMap();
        const QVariantMap mb = b.toMap();
        // A key missing from the other map reads as an invalid variant, which equals only an unset
        // value. The second loop does the same for keys found only in `mb`, so {a: 1} equals {a:
        // 1, b: ""}.
        for (auto it = ma.cbegin(); it != ma.cend(); ++it) {
            if (!sameValue(it.value(), mb.value(it.key())))
                return false;
        }
        for (auto it = mb.cbegin(); it != mb.cend(); ++it) {
            if (!ma.contains(it.key()) && !isUnset(it.value()))
                return false;
        }
        return true;
    }
    return a == b;
}

// Matches by id as well as by generation, so a record left and opened again while its save is on
// its way shows as saving.
bool FormSession::saving() const
{
    for (const Save &s : m_inFlight) {
        if (sameRecord(s.generation, s.id, m_generation, m_recordId))
            return true;
    }
    return false;
}

// The last save of the record shown on its way, if any.
const FormSession::Save *FormSession::lastSent() const
{
    const Save *last = nullptr;
    // Saves are appended as they are sent, so the last match is the newest. The pointer refers
    // into m_inFlight and holds only until that list changes.
    for (const Save &s : m_inFlight) {
        if (sameRecord(s.generation, s.id, m_generation, m_recordId))
            last = &s;
    }
    return last;
}

bool FormSession::sendingShown() const
{
    const Save *last = lastSent();
    // While a save waits this is false, since the waiting one takes the form's later values with
    // it.
    return last && !queued() && sameValue(last->fields, m_fields);
}

bool FormSession::queued() const
{
    for (const Waiting &w : m_waiting) {
        if (sameRecord(w.generation, w.id, m_generation, m_recordId))
            return true;
    }
    return false;
}

// One record: shown under the same generation, or stored under the same id.
bool FormSession::sameRecord(int generation, const QString &id, int otherGeneration, const QString &otherId) const
{
    // The generation covers a create, which has no id yet; the id covers a record shown again
    // under a new generation. Two empty ids do not match, so two separate creates stay apart.
    return generation == otherGeneration || (!id.isEmpty() && id == otherId);
}

void FormSession::setIdKey(const QString &key)
{
    if (m_idKey == key)
        return;
    m_idKey = key;
    emit idKeyChanged();
}

void FormSession::setScope(QObject *scope)
{
    if (m_scope == scope)
        return;
    // The warning does not stop the assignment; sendThroughScope casts again and sends nothing
    // through an object of another type.
    if (scope && !qobject_cast<ApiScope *>(scope))
        qmlWarning(this) << "FormSession: scope must be an ApiScope";
    m_scope = scope;
    emit roadChanged();
}

void FormSession::setCreateOperation(const QString &operation)
{
    if (m_createOperation == operation)
        return;
    m_createOperation = operation;
    emit roadChanged();
}

void FormSession::setUpdateOperation(const QString &operation)
{
    if (m_updateOperation == operation)
        return;
    m_updateOperation = operation;
    emit roadChanged();
}

void FormSession::setPayload(const QJSValue &rule)
{
    m_payload = rule;
    emit roadChanged();
}

void FormSession::setRecordOf(const QJSValue &rule)
{
    m_recordOf = rule;
    emit roadChanged();
}

QVariantList FormSession::inFlight() const
{
    QVariantList out;
    for (const Save &s : m_inFlight)
        out.append(QVariantMap{{QStringLiteral("id"), s.id}, {QStringLiteral("fields"), s.fields}});
    return out;
}

void FormSession::setNameOf(const QJSValue &rule)
{
    m_nameOf = rule;
    emit roadChanged();
}

QVariantMap FormSession::status() const
{
    return {{QStringLiteral("state"), m_state},
            {QStringLiteral("name"), m_stateName},
            {QStringLiteral("error"), m_stateError}};
}

QVariantMap FormSession::earlier() const
{
    if (m_earlierState.isEmpty())
        return {};
    return {{QStringLiteral("state"), m_earlierState},
            {QStringLiteral("name"), m_earlierName},
            {QStringLiteral("error"), m_earlierError}};
}

void FormSession::setStatus(const QString &state, const QString &name, const QString &error)
{
    m_state = state;
    m_stateName = name;
    m_stateError = error;
    // The form's own save speaks now: an earlier record's outcome was told.
    m_earlierState.clear();
    m_earlierName.clear();
    m_earlierError.clear();
}

QString FormSession::nameFor(const QVariantMap &fields, const QVariantMap &record) const
{
    // The rule's answer is used only when it gives a non-empty text. Without an engine, after an
    // error or for an empty answer the name falls back to the record's id, which is empty for a
    // record not stored yet.
    if (m_nameOf.isCallable()) {
        QJSEngine *engine = qjsEngine(this);
        if (engine) {
            QJSValue fn = m_nameOf;
            const QJSValue name = fn.call({engine->toScriptValue(fields), engine->toScriptValue(record)});
            if (name.isError())
                qmlWarning(this) << "FormSession: nameOf threw: " << name.toString();
            else if (!name.isUndefined() && !name.isNull() && !name.toString().isEmpty())
                return name.toString();
        }
    }
    return record.value(m_idKey).toString();
}

void FormSession::setFieldsMap(const QVariantMap &fields)
{
    // The target is emptied before the copy, so `fields` must not be a reference to m_fields
    // itself.
    m_fields.clear();
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        m_fields.insert(it.key(), plainValue(it.value()));
}

void FormSession::setSaved(const QVariantMap &saved)
{
    m_saved.clear();
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        m_saved.insert(it.key(), plainValue(it.value()));
}

void FormSession::updateDirty()
{
    // Computed from the values rather than set by typing: putting the old value back makes the
    // form unchanged again.
    m_dirty = !sameValue(m_fields, m_saved);
}

// The form leaves the record it showed: a save waiting for it keeps what
// the form held at this moment.
void FormSession::moveOn(bool keepStatus)
{
    m_draft.clear();
    m_changedOnServer.clear();
    // Must run before the generation grows, as it looks for saves queued under the old one, and
    // before the caller replaces m_fields, whose values it keeps. Saves already frozen hold an
    // earlier record's values and are left alone.
    for (Waiting &w : m_waiting) {
        if (!w.frozen && w.generation == m_generation) {
            w.frozen = true;
            w.fields = m_fields;
        }
    }
    ++m_generation;
    if (keepStatus)
        return;
    m_state.clear();
    m_stateName.clear();
    m_stateError.clear();
}

void FormSession::show(const QVariantMap &record, const QVariantMap &fields)
{
    Notifier notify(this);
    // The record shown, shown again as now stored: what was said of its
    // saves still holds.
    const QString id = vesk::recordIdText(record.value(m_idKey));
    // The comparison needs the old m_recordId, so it comes before the new one is stored. An empty
    // id never counts as the same record, and its status is cleared.
    moveOn(!id.isEmpty() && id == m_recordId);
    m_record = record;
    m_recordId = id;
    m_isNew = false;
    m_readOnly = m_recordId.isEmpty();
    setFieldsMap(fields);
    // Copied from m_fields after conversion, not from the argument, so both sides start out
    // identical and the form is not dirty.
    m_saved = m_fields;
    updateDirty();
}

void FormSession::startNew(const QVariantMap &fields)
{
    Notifier notify(this);
    moveOn();
    m_record.clear();
    m_recordId.clear();
    m_isNew = true;
    m_readOnly = false;
    setFieldsMap(fields);
    // The given defaults become the saved state too, so they alone do not make the form dirty;
    // holdsInput is still true through m_isNew.
    m_saved = m_fields;
    updateDirty();
}

void FormSession::clear()
{
    Notifier notify(this);
    moveOn();
    m_record.clear();
    m_recordId.clear();
    m_isNew = false;
    m_readOnly = false;
    m_fields.clear();
    m_saved.clear();
    updateDirty();
}

void FormSession::setField(const QString &key, const QVariant &value)
{
    Notifier notify(this);
    // New typing ends the hold set by forgetDraft, so drafts are written again from here on.
    m_draftHeld = false;
    m_fields.insert(key, plainValue(value));
    updateDirty();
}

void FormSession::setFields(const QVariantMap &values)
{
    Notifier notify(this);
    m_draftHeld = false;
    // Merges into the form: keys not named in `values` keep what they hold. One Notifier for the
    // whole set means one round of signals.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_fields.insert(it.key(), plainValue(it.value()));
    updateDirty();
}

void FormSession::revert()
{
    Notifier notify(this);
    // The form becomes clean, so the Notifier's noteDraft also removes the draft this form had
    // kept.
    m_fields = m_saved;
    updateDirty();
}

QString FormSession::idOf(const QVariant &record) const
{
    return vesk::recordIdText(plainValue(record).toMap().value(m_idKey));
}

bool FormSession::send(int generation, const QString &id, bool created, const QVariantMap &fields)
{
    Save save;
    save.ticket = ++m_nextTicket;
    save.generation = generation;
    save.id = id;
    save.created = created;
    save.fields = fields;
    // m_record belongs to the form's current generation only. A save sent on for a record left
    // behind is named from its fields alone.
    save.name = nameFor(fields, generation == m_generation ? m_record : QVariantMap());
    // Listed before it is sent, because answer() ignores a ticket it cannot find in m_inFlight.
    m_inFlight.append(save);
    const bool sent = m_road ? m_road(save.ticket, id, fields) : sendThroughScope(save.ticket, id, fields);
    if (!sent) {
        // Looked up by ticket rather than taken from the end, as the list may have changed during
        // the call.
        for (qsizetype i = 0; i < m_inFlight.size(); ++i) {
            if (m_inFlight.at(i).ticket == save.ticket) {
                m_inFlight.removeAt(i);
                break;
            }
        }
    }
    return sent;
}

bool FormSession::sendThroughScope(int ticket, const QString &id, const QVariantMap &fields)
{
    auto *scope = qobject_cast<ApiScope *>(m_scope.data());
    // An empty id means the record is not stored yet and picks the create operation; otherwise it
    // is an update.
    const QString operation = id.isEmpty() ? m_createOperation : m_updateOperation;
    QJSEngine *engine = qjsEngine(this);
    if (!scope || operation.isEmpty() || !m_payload.isCallable() || !engine) {
        qmlWarning(this) << "FormSession: no scope, operation or payload rule; nothing saved";
        return false;
    }
    QJSValue rule = m_payload;
    const QJSValue made = rule.call({engine->toScriptValue(fields), QJSValue(id)});
    if (made.isError()) {
        qmlWarning(this) << "FormSession: payload rule threw: " << made.toString();
        return false;
    }
    // The rule chose to send nothing. No warning is given here, unlike for a rule that threw.
    if (made.isUndefined() || made.isNull() || (made.isBool() && !made.toBool()))
        return false;
    QVariantList args;
    // An array is passed as it is, so for an update the rule has to put the id in itself. A single
    // body gets it added: id "7" gives ["7", body].
    if (made.isArray()) {
        args = made.toVariant().toList();
    } else {
        const QVariant body = made.toVariant();
        args = id.isEmpty() ? QVariantList{body} : QVariantList{id, body};
    }
    // The reply may come after the form is destroyed; the guarded pointer is then null and the
    // reply is dropped.
    const QPointer<FormSession> self(this);
    const auto answered = [self, ticket](bool success, const QVariant &data, int statusCode, const QString &error) {
        if (self)
            self->answer(ticket, success, data, error, statusCode);
    };
    // A result of 0 or less counts as not sent, and send() takes the ticket out again.
    return scope->callThen(operation, args, answered) > 0;
}

QString FormSession::save()
{
    if (m_readOnly) {
        const I18nManager *i18n = I18nManager::instance();
        const QString key = QStringLiteral("common.noUsableId");
        emit refused(i18n ? i18n->t(key) : key, true, 0);
        return QString();
    }
    QString result = QStringLiteral("sent");
    {
        // The block ends the Notifier before `refused` is emitted below, so property signals reach
        // handlers first.
        Notifier notify(this);
        // The first save found for this record decides: each path past the `continue` returns.
        // Only when none is on its way does the code below send directly, which keeps writes of
        // one record in order.
        for (const Save &s : std::as_const(m_inFlight)) {
            if (!sameRecord(s.generation, s.id, m_generation, m_recordId))
                continue;
            // One waiting save per record: it sends what the form holds when
            // its turn comes, so pressing again adds nothing.
            for (const Waiting &w : std::as_const(m_waiting)) {
                if (sameRecord(w.generation, w.id, m_generation, m_recordId)) {
                    setStatus(QStringLiteral("queued"), s.name);
                    return QStringLiteral("queued");
                }
            }
            // The last save of this record on its way carries what the form
            // holds: a second write would say the same.
            const Save *last = lastSent();
            if (sameValue(last->fields, m_fields)) {
                setStatus(QStringLiteral("already"), last->name);
                return QStringLiteral("already");
            }
            // `fields` stays empty for now. Either moveOn fills it when the form leaves the
            // record, or answer() reads the form when the turn comes.
            Waiting w;
            w.generation = m_generation;
            w.id = m_recordId;
            // Passes on that the run began with a create, so the final `stored` signal can tell it
            // even though the last write is an update.
            w.created = s.created;
            m_waiting.append(w);
            setStatus(QStringLiteral("queued"), s.name);
            return QStringLiteral("queued");
        }
        if (send(m_generation, m_recordId, m_recordId.isEmpty(), m_fields))
            setStatus(QStringLiteral("saving"), m_inFlight.constLast().name);
        else
            result.clear();
    }
    if (result.isEmpty())
        emit refused(QString(), true, 0);
    return result;
}

void FormSession::answer(int ticket, bool success, const QVariant &replyRecord, const QString &errorMsg, int statusCode)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_inFlight.size(); ++i) {
        if (m_inFlight.at(i).ticket == ticket) {
            at = i;
            break;
        }
    }
    // An unknown ticket, such as one answered already, changes nothing and emits nothing.
    if (at < 0)
        return;
    enum class Outcome { Stored, Refused, FollowedUp } outcome = Outcome::Stored;
    bool shown = false;
    bool created = false;
    QVariantMap record;
    Save done;
    QString storedId;
    QVariant reply;
    {
        Notifier notify(this);
        done = m_inFlight.takeAt(at);
        // Goes by generation alone, not by id. A record shown again since then has new fields of
        // its own, which this reply must not touch.
        shown = done.generation == m_generation;
        created = done.created;
        QVariant plain = plainValue(replyRecord);
        reply = plain;
        // Only the record is unwrapped; `reply` keeps the full answer for `written`. If the rule
        // throws, the record is empty but the save still counts as stored.
        if (success && m_recordOf.isCallable()) {
            if (QJSEngine *engine = qjsEngine(this)) {
                QJSValue rule = m_recordOf;
                const QJSValue made = rule.call({engine->toScriptValue(plain)});
                plain = made.isError() ? QVariant() : made.toVariant();
            }
        }
        record = plain.typeId() == QMetaType::QVariantMap ? plain.toMap() : QVariantMap();
        QString name = done.name;

        // The save waiting behind this one, if any.
        qsizetype waitingAt = -1;
        for (qsizetype i = 0; i < m_waiting.size(); ++i) {
            if (sameRecord(m_waiting.at(i).generation, m_waiting.at(i).id, done.generation, done.id)) {
                waitingAt = i;
                break;
            }
        }

        if (!success) {
            // The waiting values stay in the form, unsent.
            if (waitingAt >= 0)
                m_waiting.removeAt(waitingAt);
            outcome = Outcome::Refused;
        } else {
            // A create learns its id from the reply: {id: 42} gives "42", and a save waiting
            // behind it then goes out as an update of "42" instead of a second create.
            storedId = done.id.isEmpty() ? record.value(m_idKey).toString() : done.id;
            // The record as stored names it best (a number the backend gave).
            const QString storedName = record.isEmpty() ? QString() : nameFor(done.fields, record);
            if (!storedName.isEmpty())
                name = storedName;
            done.name = name;
            // If "A" was sent and the user has typed "AB" since, the saved value becomes "A", the
            // field keeps "AB" and the form stays dirty.
            if (shown) {
                // What was sent is now saved; what was typed since stays typed.
                setSaved(done.fields);
                if (!record.isEmpty())
                    m_record = record;
                if (done.id.isEmpty() && !storedId.isEmpty()) {
                    m_recordId = storedId;
                    m_isNew = false;
                }
                updateDirty();
            }
            if (waitingAt >= 0) {
                const Waiting next = m_waiting.takeAt(waitingAt);
                // An unfrozen wait under the current generation sends what the form holds now;
                // otherwise the values kept by moveOn are sent, as the form shows something else.
                const bool current = !next.frozen && next.generation == m_generation;
                const QVariantMap values = current ? m_fields : next.fields;
                if (sameValue(values, done.fields)) {
                    // Changed back to what was just stored: nothing to write.
                } else if (send(next.generation, storedId, done.created || next.created, values)) {
                    outcome = Outcome::FollowedUp; // its answer tells the user
                } else {
                    outcome = Outcome::Refused;
                    // The write that failed is the waiting one, so whether it concerns the form
                    // depends on that save and not on the one just stored.
                    shown = current;
                }
            }
        }
        const QString error = success ? QString() : errorMsg;
        // The run goes on, so neither `stored` nor `refused` is emitted yet, and the shown form
        // goes on saying "saving".
        if (outcome == Outcome::FollowedUp) {
            if (shown)
                setStatus(QStringLiteral("saving"), name);
        } else if (shown) {
            setStatus(outcome == Outcome::Stored ? QStringLiteral("stored") : QStringLiteral("refused"), name, error);
        } else if (!saving()) {
            // A record no longer shown: told by its name, never as the form's own.
            m_earlierState = outcome == Outcome::Stored ? QStringLiteral("stored") : QStringLiteral("refused");
            m_earlierName = name;
            m_earlierError = error;
        }
    }
    // Emitted after the block, when lists, ids and status are settled. Each successful write is
    // told here, while `stored` below waits for the end of the run.
    if (success)
        emit written(reply, storedId, done.fields);
    switch (outcome) {
    case Outcome::Stored:
        emit stored(record, shown, created);
        break;
    case Outcome::Refused:
        emit refused(success ? QString() : errorMsg, shown, statusCode);
        break;
    case Outcome::FollowedUp:
        break;
    }
}

void FormSession::setDraftKey(const QString &key)
{
    if (m_draftKey == key)
        return;
    m_draftKey = key;
    // Without a store only the key is remembered, and noteDraft then does nothing.
    if (DraftStore *store = DraftStore::instance()) {
        if (key.isEmpty())
            store->delist(this);
        else
            store->enlist(this);
    }
    emit draftKeyChanged();
}

void FormSession::setDraftSkip(const QStringList &keys)
{
    if (m_draftSkip == keys)
        return;
    m_draftSkip = keys;
    emit draftKeyChanged();
}

void FormSession::setDraftDelay(int ms)
{
    if (m_draftDelay == ms)
        return;
    // A negative delay counts as 0, which writes as soon as the event loop runs the timer.
    m_draftDelay = qMax(0, ms);
    emit draftKeyChanged();
}

QVariantMap FormSession::withoutSkipped(const QVariantMap &values) const
{
    // Applied to both the base and the typed values of a draft; if only one side lost the key, a
    // restored form could show a change nobody made.
    QVariantMap out = values;
    for (const QString &key : m_draftSkip)
        out.remove(key);
    return out;
}

void FormSession::noteDraft()
{
    if (m_draftKey.isEmpty() || !DraftStore::instance())
        return;
    // Unsaved typing only schedules a write, and each further change pushes it back until the
    // limit below is reached.
    if (m_dirty && !m_draftHeld) {
        if (!m_draftTimer) {
            m_draftTimer = new QTimer(this);
            m_draftTimer->setSingleShot(true);
            connect(m_draftTimer, &QTimer::timeout, this, &FormSession::writeDraft);
        }
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (!m_draftTimer->isActive())
            m_draftPendingSince = now;
        // Steady typing still reaches the disk every few seconds.
        const qint64 waited = now - m_draftPendingSince;
        // With a delay of 700 ms, changes restart the timer for the first 2100 ms; after that it
        // runs out, so a write comes within about 2800 ms of the first change. The inactive case
        // is needed for a delay of 0, where the first test is never true.
        if (waited < 3 * qint64(m_draftDelay) || !m_draftTimer->isActive())
            m_draftTimer->start(m_draftDelay);
        return;
    }
    if (m_draftTimer)
        m_draftTimer->stop();
    if (!m_dirty) {
        // Removes only a draft this form wrote or restored. Merely showing a clean record must not
        // delete a kept draft that has not been offered back yet.
        if (m_draftKept)
            DraftStore::instance()->remove(m_draftKey);
        m_draftKept = false;
        m_draft.clear();
        m_changedOnServer.clear();
    }
}

void FormSession::writeDraft()
{
    DraftStore *store = DraftStore::instance();
    // Checked again here because the timer may fire, or the form may go away, after the state has
    // changed.
    if (!store || m_draftKey.isEmpty() || !m_dirty || m_draftHeld)
        return;
    if (m_draftTimer)
        m_draftTimer->stop();
    // Record and base are kept with the typed values, so that restoreDraft can rebuild the form
    // without asking the backend and still tell which fields were changed.
    store->put(m_draftKey,
               {{QStringLiteral("savedAt"), QDateTime::currentMSecsSinceEpoch()},
                {QStringLiteral("recordId"), m_recordId},
                {QStringLiteral("isNew"), m_isNew},
                {QStringLiteral("record"), m_record},
                {QStringLiteral("base"), withoutSkipped(m_saved)},
                {QStringLiteral("fields"), withoutSkipped(m_fields)}});
    m_draftKept = true;
}

void FormSession::writeDraftNow()
{
    // A running timer means changes not yet written; if it is idle, there is nothing pending.
    if (m_draftTimer && m_draftTimer->isActive())
        writeDraft();
}

void FormSession::forgetDraft()
{
    Notifier notify(this);
    if (m_draftTimer)
        m_draftTimer->stop();
    m_draftKept = false;
    // The typing stays in the form and is still dirty, so without this the Notifier's noteDraft
    // would schedule the same draft again at once.
    m_draftHeld = true;
    m_draft.clear();
    m_changedOnServer.clear();
}

bool FormSession::restoreDraft()
{
    DraftStore *store = DraftStore::instance();
    if (!store || m_draftKey.isEmpty())
        return false;
    const QVariantMap kept = store->take(m_draftKey);
    if (kept.isEmpty())
        return false;
    const QVariantMap base = kept.value(QStringLiteral("base")).toMap();
    const QVariantMap typed = kept.value(QStringLiteral("fields")).toMap();
    const QVariantMap record = kept.value(QStringLiteral("record")).toMap();
    // A draft without a record has nothing to be shown over and is taken as a new one.
    const bool isNew = kept.value(QStringLiteral("isNew")).toBool() || record.isEmpty();
    // The base goes in first and becomes the saved state; the typed values are then laid over it,
    // so that dirty reflects just the difference between the two.
    if (isNew)
        startNew(base);
    else
        show(record, base);
    {
        Notifier notify(this);
        m_draftHeld = false;
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            m_fields.insert(it.key(), plainValue(it.value()));
        updateDirty();
        // Set before the Notifier ends: if the typed values turn out equal to the base, noteDraft
        // then removes the stored draft as no longer needed.
        m_draftKept = true;
        if (m_dirty) {
            const qint64 at = kept.value(QStringLiteral("savedAt")).toLongLong();
            m_draft = {{QStringLiteral("savedAt"), at},
                       {QStringLiteral("at"), QDateTime::fromMSecsSinceEpoch(at).toString(QStringLiteral("HH:mm"))}};
        }
    }
    // What is on disk is what the form shows: nothing to write again.
    if (m_draftTimer)
        m_draftTimer->stop();
    // False also when a draft was found but its typing equals the base, so there is nothing to
    // offer back.
    return m_dirty;
}

void FormSession::discardDraft()
{
    Notifier notify(this);
    if (m_draftTimer)
        m_draftTimer->stop();
    // Removed by key whether or not this form wrote it, unlike in noteDraft, since the user asked
    // for it to go.
    if (DraftStore *store = DraftStore::instance(); store && !m_draftKey.isEmpty())
        store->remove(m_draftKey);
    m_draftKept = false;
    m_fields = m_saved;
    updateDirty();
    m_draft.clear();
    m_changedOnServer.clear();
}

void FormSession::compareWith(const QVariantMap &record0, const QVariantMap &fields0)
{
    const QVariantMap record = plainValue(record0).toMap();
    // Only a changed, stored record with the same id is merged. The Notifier is opened further
    // down, so these early returns emit nothing.
    if (m_recordId.isEmpty() || m_isNew || idOf(record) != m_recordId || !m_dirty)
        return;
    QVariantMap current;
    for (auto it = fields0.cbegin(); it != fields0.cend(); ++it)
        current.insert(it.key(), plainValue(it.value()));
    if (sameValue(current, m_saved))
        return;
    Notifier notify(this);
    // Starts from the marks of earlier comparisons, so a conflict found before stays marked when a
    // later one brings nothing new for that field.
    QStringList marked = m_changedOnServer;
    for (auto it = current.cbegin(); it != current.cend(); ++it) {
        const QString &key = it.key();
        if (sameValue(m_saved.value(key), it.value()))
            continue;
        // With "A" saved and "B" now on the backend, a field still at "A" becomes "B", one typed
        // to "C" keeps "C" and is marked, and one typed to "B" already agrees and is not marked.
        if (sameValue(m_fields.value(key), m_saved.value(key)))
            m_fields.insert(key, it.value()); // left by the user: the current value
        else if (!sameValue(m_fields.value(key), it.value()) && !marked.contains(key))
            marked.append(key);
    }
    m_record = record;
    // Replaced only after the loop, which needs the old saved values to tell who changed what.
    m_saved = current;
    m_changedOnServer = marked;
    // If the user's values now all match the backend's, the form becomes clean, and noteDraft
    // drops the draft and the marks with it.
    updateDirty();
}
