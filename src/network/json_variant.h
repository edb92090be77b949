#pragma once

#include <QByteArray>
#include <QVariant>

namespace vesk {

// A reply body read straight into the values the client hands on: the same
// QVariant that QJsonDocument::fromJson(json).toVariant() makes (maps, lists,
// strings, bool, null, qlonglong for integers that a double holds exactly,
// double for any other number), without the intermediate document. A list
// of 20,000 records repeats the same few member names: each name is made
// once per body and shared.
//
// Returns false, leaving `out` untouched, for anything it does not read
// itself: a body that is not valid JSON, a top level that is not an object
// or a list, a name given twice in one object, escapes of lone surrogates,
// nesting deeper than Qt's reader takes. The caller then asks Qt's reader,
// which decides.
bool readJsonVariant(const QByteArray &json, QVariant *out);

} // namespace vesk
