#include "models/form_session.h"

#include "i18n/i18n_manager.h"
#include "models/record_id.h"

#include <QJSEngine>
#include <QQmlEngine>
#include <QQmlInfo>

namespace {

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
          m_holds(s->holdsInput())
    {
    }
    ~Notifier()
    {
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
        if (m_saving != m_s->saving() || m_queued != m_s->queued())
            emit m_s->savingChanged();
        if (m_holds != m_s->holdsInput())
            emit m_s->holdsInputChanged();
    }

private:
    FormSession *m_s;
    QVariantMap m_fields, m_saved, m_record;
    QString m_recordId;
    bool m_isNew, m_readOnly, m_dirty;
    int m_generation;
    bool m_saving, m_queued, m_holds;
};

FormSession::FormSession(QObject *parent)
    : QObject(parent)
{
}

bool FormSession::sameValue(const QVariant &a0, const QVariant &b0)
{
    const QVariant a = plainValue(a0);
    const QVariant b = plainValue(b0);
    const bool aUnset = isUnset(a);
    const bool bUnset = isUnset(b);
    if (aUnset || bUnset)
        return aUnset && bUnset;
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

bool FormSession::saving() const
{
    for (const Save &s : m_inFlight) {
        if (sameRecord(s.generation, s.id, m_generation, m_recordId))
            return true;
    }
    return false;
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
    return generation == otherGeneration || (!id.isEmpty() && id == otherId);
}

void FormSession::setIdKey(const QString &key)
{
    if (m_idKey == key)
        return;
    m_idKey = key;
    emit idKeyChanged();
}

void FormSession::setSender(const QJSValue &sender)
{
    m_sender = sender;
    emit senderChanged();
}

void FormSession::setFieldsMap(const QVariantMap &fields)
{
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
    m_dirty = !sameValue(m_fields, m_saved);
}

// The form leaves the record it showed: a save waiting for it keeps what
// the form held at this moment.
void FormSession::moveOn()
{
    for (Waiting &w : m_waiting) {
        if (!w.frozen && w.generation == m_generation) {
            w.frozen = true;
            w.fields = m_fields;
        }
    }
    ++m_generation;
}

void FormSession::show(const QVariantMap &record, const QVariantMap &fields)
{
    Notifier notify(this);
    moveOn();
    m_record = record;
    m_recordId = vesk::recordIdText(record.value(m_idKey));
    m_isNew = false;
    m_readOnly = m_recordId.isEmpty();
    setFieldsMap(fields);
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
    m_fields.insert(key, plainValue(value));
    updateDirty();
}

void FormSession::setFields(const QVariantMap &values)
{
    Notifier notify(this);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        m_fields.insert(it.key(), plainValue(it.value()));
    updateDirty();
}

void FormSession::revert()
{
    Notifier notify(this);
    m_fields = m_saved;
    updateDirty();
}

QString FormSession::idOf(const QVariant &record) const
{
    return vesk::recordIdText(plainValue(record).toMap().value(m_idKey));
}

bool FormSession::send(int generation, const QString &id, bool created, const QVariantMap &fields)
{
    if (!m_sender.isCallable()) {
        qmlWarning(this) << "FormSession: no sender function; nothing saved";
        return false;
    }
    Save save;
    save.ticket = ++m_nextTicket;
    save.generation = generation;
    save.id = id;
    save.created = created;
    save.fields = fields;
    m_inFlight.append(save);
    QJSEngine *engine = qjsEngine(this);
    const QJSValue args[] = {QJSValue(save.ticket), QJSValue(id), engine ? engine->toScriptValue(fields) : QJSValue()};
    QJSValue fn = m_sender;
    const QJSValue result = fn.call({args[0], args[1], args[2]});
    if (result.isError()) {
        qmlWarning(this) << "FormSession: sender threw: " << result.toString();
    }
    if (result.isError() || !result.toBool()) {
        for (qsizetype i = 0; i < m_inFlight.size(); ++i) {
            if (m_inFlight.at(i).ticket == save.ticket) {
                m_inFlight.removeAt(i);
                break;
            }
        }
        return false;
    }
    return true;
}

QString FormSession::save()
{
    if (m_readOnly) {
        const I18nManager *i18n = I18nManager::instance();
        const QString key = QStringLiteral("common.noUsableId");
        emit refused(i18n ? i18n->t(key) : key, true);
        return QString();
    }
    bool sent = false;
    {
        Notifier notify(this);
        for (const Save &s : m_inFlight) {
            if (!sameRecord(s.generation, s.id, m_generation, m_recordId))
                continue;
            // One waiting save per record: it sends what the form holds when
            // its turn comes, so pressing again adds nothing.
            for (const Waiting &w : m_waiting) {
                if (sameRecord(w.generation, w.id, m_generation, m_recordId))
                    return QStringLiteral("queued");
            }
            Waiting w;
            w.generation = m_generation;
            w.id = m_recordId;
            w.created = s.created;
            m_waiting.append(w);
            return QStringLiteral("queued");
        }
        sent = send(m_generation, m_recordId, m_recordId.isEmpty(), m_fields);
    }
    if (!sent) {
        emit refused(QString(), true);
        return QString();
    }
    return QStringLiteral("sent");
}

void FormSession::answer(int ticket, bool success, const QVariant &replyRecord, const QString &errorMsg)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < m_inFlight.size(); ++i) {
        if (m_inFlight.at(i).ticket == ticket) {
            at = i;
            break;
        }
    }
    if (at < 0)
        return;
    enum class Outcome { Stored, Refused, FollowedUp } outcome = Outcome::Stored;
    bool shown = false;
    bool created = false;
    QVariantMap record;
    {
        Notifier notify(this);
        const Save done = m_inFlight.takeAt(at);
        shown = done.generation == m_generation;
        created = done.created;
        const QVariant plain = plainValue(replyRecord);
        record = plain.typeId() == QMetaType::QVariantMap ? plain.toMap() : QVariantMap();

        // The save waiting behind this one, if any.
        qsizetype waitingAt = -1;
        for (qsizetype i = 0; i < m_waiting.size(); ++i) {
            if (sameRecord(m_waiting.at(i).generation, m_waiting.at(i).id, done.generation, done.id)) {
                waitingAt = i;
                break;
            }
        }

        if (!success) {
            if (waitingAt >= 0)
                m_waiting.removeAt(waitingAt);
            outcome = Outcome::Refused;
        } else {
            const QString storedId = done.id.isEmpty() ? record.value(m_idKey).toString() : done.id;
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
                const bool current = !next.frozen && next.generation == m_generation;
                const QVariantMap values = current ? m_fields : next.fields;
                if (send(next.generation, storedId, done.created || next.created, values)) {
                    outcome = Outcome::FollowedUp; // its answer tells the user
                } else {
                    outcome = Outcome::Refused;
                    shown = current;
                }
            }
        }
    }
    switch (outcome) {
    case Outcome::Stored:
        emit stored(record, shown, created);
        break;
    case Outcome::Refused:
        emit refused(success ? QString() : errorMsg, shown);
        break;
    case Outcome::FollowedUp:
        break;
    }
}
