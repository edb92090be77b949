#pragma once

#include <QString>
#include <QVariant>

namespace vesk {

// The text of a record's id, or an empty text when the value is no usable
// id: missing, null, empty, "." or "..", or anything but a text or a number
// (a boolean, a list, an object). A record without one cannot be written
// back: an update has no path to go to, and a save without an id would
// create another record.
QString recordIdText(const QVariant &id);

} // namespace vesk
