/*
 * Brings an id held as a plain variant or as a script value to one text: the script value is
 * unwrapped first, then only the listed types pass, and an empty result means refusal.
 */
#include "models/record_id.h"

#include <QJSValue>

namespace vesk {

QString recordIdText(const QVariant &value)
{
    const QVariant id =
        value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
    switch (id.typeId()) {
    case QMetaType::QString:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        break;
    default:
        return QString();
    }
    const QString text = id.toString();
    if (text == QLatin1String(".") || text == QLatin1String(".."))
        return QString();
    return text;
}

} // namespace vesk
