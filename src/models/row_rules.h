#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace vesk {

// The rules one list makes its rows by: the column keys (shown ones and the
// hidden ones its search and chip look in) and the texts of one record, in
// key order. `position` is the record's place in the reply, for the sample
// fallbacks some lists number.
struct RowRule
{
    QStringList keys;
    void (*make)(const QVariantMap &record, int position, QString *texts);
    // Keys whose texts are numbers the row holds as numbers.
    QStringList numberKeys = {};
    // The row starts as a copy of the record's members.
    bool withRecord = false;
    // Keys whose texts ("true", "false") the row holds as booleans.
    QStringList boolKeys = {};
    // Keys whose texts are JSON: the row holds the values they spell, with
    // members in the order written.
    QStringList jsonKeys = {};
    // In place of `make`, for a list whose texts also depend on what the
    // view knows besides the record (the model's `context`).
    void (*makeWith)(const QVariantMap &record, int position, const QVariantMap &context, QString *texts) = nullptr;
};

// The rule of that name ("orders", "customers", ...); null for none.
const RowRule *rowRule(const QString &name);

namespace rowtext {
// A member as the lists read it: missing and null are empty, anything else
// its value text.
QString text(const QVariant &v);
// The list's money text: "1,234 ₫", two decimals only when there is a fraction.
QString money(double value);
// A member read as money: a number, or a whole decimal text; null and blank
// text are 0; anything else is NaN.
double numeric(const QVariant &v);
// The orders list's route: pickup → delivery (the sample places when
// blank), without the form's empty-container tags.
QString route(const QString &pickup, const QString &delivery);
// Missing, null, "", 0 and false give way to the fallback.
bool given(const QVariant &v);
} // namespace rowtext

} // namespace vesk
