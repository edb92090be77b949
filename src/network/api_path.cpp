/*
 * Turns ids and fixed texts into request paths, with an empty QString as the single sign of
 * refusal; endpointText picks the route by the variant's type, and both kinds of list end in join,
 * which encodes the parts.
 */
#include "network/api_path.h"

#include "models/record_id.h"

#include <QUrl>

namespace vesk::api_path {

QString join(const QStringList &parts)
{
    QStringList encoded;
    encoded.reserve(parts.size());
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return QString();
        // "/" is not an unreserved character, so "a/b" becomes "a%2Fb"; the output is plain ASCII,
        // which fromLatin1 takes unchanged.
        encoded << QString::fromLatin1(QUrl::toPercentEncoding(part));
    }
    return encoded.join(QLatin1Char('/'));
}

QString endpointText(const QVariant &endpoint)
{
    switch (endpoint.typeId()) {
    case QMetaType::QString:
        return endpoint.toString();
    case QMetaType::QStringList:
        return join(endpoint.toStringList());
    case QMetaType::QVariantList: {
        QStringList parts;
        for (const QVariant &v : endpoint.toList()) {
            // A part with no text of its own (null, an object) is no id.
            const QString part = recordIdText(v);
            if (part.isEmpty())
                return QString();
            parts << part;
        }
        return join(parts);
    }
    default:
        return QString();
    }
}

} // namespace vesk::api_path
