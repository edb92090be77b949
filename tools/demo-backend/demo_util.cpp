/*
 * Helpers for reading loosely typed JSON records and building list answers. Lookups and searches
 * compare values as text, and list answers pass through limited() before being wrapped with their
 * total. Nothing here keeps state; changes go only into the record passed to mergeInto().
 */
#include "demo_backend_p.h"

#include <QRandomGenerator>

namespace demo {

QString nowIso()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

int indexOfId(const QJsonArray &list, const QString &id, const QString &key)
{
    for (int i = 0; i < list.size(); ++i) {
        // Compared as text, so a numeric id 7 matches "7"; a record without the key reads as empty
        // and matches an empty id.
        if (list.at(i).toObject().value(key).toVariant().toString() == id)
            return i;
    }
    return -1;
}

bool matches(const QJsonObject &record, const QStringList &fields, const QString &needle)
{
    if (needle.isEmpty())
        return true;
    for (const QString &f : fields) {
        if (record.value(f).toVariant().toString().contains(needle, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QJsonArray limited(const QJsonArray &list, const QUrlQuery &query)
{
    bool okLimit = false;
    const int limit = query.queryItemValue(QStringLiteral("limit")).toInt(&okLimit);
    if (!okLimit || limit <= 0 || limit >= list.size())
        return list;
    QJsonArray out;
    for (int i = 0; i < limit; ++i)
        out.append(list.at(i));
    return out;
}

QJsonObject listReply(const QJsonArray &all, const QUrlQuery &query)
{
    const QJsonArray page = limited(all, query);
    // The total counts the list before the cut: five records with limit=2 give two in data and
    // total 5.
    return QJsonObject{{QStringLiteral("data"), page}, {QStringLiteral("total"), all.size()}};
}

void mergeInto(QJsonObject &record, const QJsonObject &payload, const QStringList &ownedKeys)
{
    for (auto it = payload.constBegin(); it != payload.constEnd(); ++it) {
        // The merge is shallow: a nested object or array replaces the old one whole, and a null
        // overwrites.
        if (!ownedKeys.contains(it.key()))
            record.insert(it.key(), it.value());
    }
}

double number(const QJsonValue &v, double fallback)
{
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool okNum = false;
        const double d = v.toString().toDouble(&okNum);
        return okNum ? d : fallback;
    }
    return fallback;
}

QString text(const QJsonObject &o, const QString &key)
{
    return o.value(key).toVariant().toString();
}

QString randomToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // fillRange counts 32-bit words, not bytes: 32 / 4 = 8 words, giving 64 hex digits.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

} // namespace demo
