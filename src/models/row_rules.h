#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace vesk {

// How a row holds a column's text.
enum class CellKind {
    Text,
    Number, // a number text the row holds as a number
    Bool,   // "true" or "false", held as a boolean
    Json    // JSON the row holds as the values it spells, members in the order written
};

// What a rule reads: the record, its place in the reply (for the sample
// fallbacks some lists number) and what the view knows besides (the
// model's `context`).
struct RuleInput
{
    const QVariantMap &record;
    int position;
    const QVariantMap &context;
};

// The rules one list makes its rows by. A rule is a function that returns a
// row struct of its own, and a table that names each column after the
// member it reads (see `RowRule::of`): the column keys, their order and how
// the row holds them all come from that one table.
struct RowRule
{
    template<typename Row>
    struct Column
    {
        const char *key;
        QString Row::*member;
        CellKind kind = CellKind::Text;
    };

    // Column keys: shown ones and the hidden ones (a leading `_`) a search or
    // a chip looks in, in table order.
    QStringList keys;
    QList<CellKind> kinds;
    // The row starts as a copy of the record's members.
    bool withRecord = false;
    // The texts depend on the model's `context`: a new context makes the rows again.
    bool readsContext = false;
    // Writes the texts of one record, one per key in `keys` order.
    std::function<void(const RuleInput &in, QString *texts)> fill;

    QStringList keysOf(CellKind kind) const
    {
        QStringList out;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (kinds.at(i) == kind)
                out.append(keys.at(i));
        }
        return out;
    }

    template<typename Row>
    static RowRule of(Row (*make)(const RuleInput &), std::initializer_list<Column<Row>> columns)
    {
        RowRule rule;
        QList<QString Row::*> members;
        for (const Column<Row> &c : columns) {
            rule.keys.append(QString::fromLatin1(c.key));
            rule.kinds.append(c.kind);
            members.append(c.member);
        }
        rule.fill = [make, members](const RuleInput &in, QString *texts) {
            Row row = make(in);
            for (qsizetype i = 0; i < members.size(); ++i)
                texts[i] = std::move(row.*(members.at(i)));
        };
        return rule;
    }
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
