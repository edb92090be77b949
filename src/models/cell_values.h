#pragma once

#include <QCollatorSortKey>
#include <QString>
#include <QStringList>

namespace vesk::cellvalue {

// How the lists read a cell's text: as a number, as a day, in the table's
// text order, and which type an undeclared column has.

// A number from a text that may carry currency marks and thousands
// separators; NaN when it does not read as one.
double number(const QString &text);
// Local midnight (ms since the epoch) of the day a text names; NaN when none.
double day(const QString &text);
// The text order of the lists: Vietnamese collation, digit runs by value,
// case and accents ignored. Same result under any process locale.
int compare(const QString &a, const QString &b);
// The collation key behind compare().
QCollatorSortKey collationKey(const QString &text);
// The type of an undeclared column by its key; empty when the key says nothing.
QString typeByKey(const QString &key);
// The type by `samples` (at most 25 trimmed, non-blank value texts from the
// start of `rowCount` rows).
QString typeBySamples(const QStringList &samples, int rowCount);

} // namespace vesk::cellvalue
