#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

// Request paths built from their parts. Each part is sent as exactly one path
// segment: "/", "?", "#" and "%" in an id are escaped, so an id from a record
// or typed by a user can never name another resource, add a query or cut the
// path short.
namespace vesk::api_path {

// The parts joined with "/", each percent-encoded; empty when a part is empty,
// "." or ".." (those cannot be one segment: the URL rules drop or climb them),
// and such a request is refused before it is sent.
QString join(const QStringList &parts);

// The endpoint of a generic request: a text is taken as the fixed path it
// is; a list is joined as parts. Empty (refused) for anything else.
QString endpointText(const QVariant &endpoint);

} // namespace vesk::api_path
