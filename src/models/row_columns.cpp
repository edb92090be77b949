/*
 * Keeps members of rows as column vectors and ties them to the script array of those rows through
 * a symbol-keyed property. A maker sizes the object with its row count and keys, fills cells by
 * row and column position, then attaches it; a reader gets it back from the array and asks for a
 * column by key. Both script helpers use the global symbol registry, so separately evaluated
 * functions meet at the same property.
 */
#include "models/row_columns.h"

#include <QJSEngine>

#include <limits>

namespace vesk {

namespace {

// Invisible to Object.keys, for-in and JSON; not writable, so the list keeps
// the columns it was made with.
QJSValue attacher(QJSEngine *engine)
{
    return engine->evaluate(
        QStringLiteral("(function (rows, columns) {"
                       " Object.defineProperty(rows, Symbol.for('vesk.rowColumns'), { value: columns });"
                       "})"));
}

QJSValue finder(QJSEngine *engine)
{
    return engine->evaluate(QStringLiteral("(function (rows) {"
                                           " return rows !== null && typeof rows === 'object'"
                                           "  ? rows[Symbol.for('vesk.rowColumns')] : undefined;"
                                           "})"));
}

} // namespace

RowColumns::RowColumns(int rowCount, const QStringList &keys)
    : m_rowCount(rowCount)
{
    m_columns.resize(keys.size());
    for (int k = 0; k < keys.size(); ++k) {
        // A key given twice finds its later position: with keys a, b, a, looking up a gives column
        // 2.
        m_at.insert(keys.at(k), k);
        Cells &c = m_columns[k];
        c.text.resize(rowCount);
        // A cell that is never filled reads as absent: null text, NaN and kind 0.
        c.raw.fill(std::numeric_limits<double>::quiet_NaN(), rowCount);
        c.kind.fill(0, rowCount);
    }
}

void RowColumns::setText(int row, int column, const QString &text)
{
    Cells &c = m_columns[column];
    c.text[row] = text;
    c.kind[row] = 2;
}

void RowColumns::setValue(int row, int column, const QJSValue &value)
{
    Cells &c = m_columns[column];
    read(value, c.text[row], c.raw[row], c.kind[row]);
}

const RowColumns::Cells *RowColumns::cells(const QString &key) const
{
    const auto it = m_at.constFind(key);
    // The pointer stays good while this object lives, since only the constructor resizes the
    // columns.
    return it == m_at.constEnd() ? nullptr : &m_columns.at(*it);
}

void RowColumns::read(const QJSValue &value, QString &text, double &raw, quint8 &kind)
{
    if (value.isUndefined() || value.isNull()) {
        text.clear();
        raw = std::numeric_limits<double>::quiet_NaN();
        kind = 0;
        return;
    }
    // Only a real script number counts: 12 gives kind 1 and raw 12, while the string "12" gives
    // kind 2 and NaN; both have the text 12.
    if (value.isNumber()) {
        kind = 1;
        raw = value.toNumber();
    } else {
        kind = 2;
        raw = std::numeric_limits<double>::quiet_NaN();
    }
    text = value.toString();
}

void RowColumns::attach(QJSEngine *engine, const QJSValue &rows, RowColumns *columns)
{
    // The engine takes ownership because the constructor sets no parent; a QObject with a parent
    // would stay with that parent.
    attacher(engine).call({rows, engine->newQObject(columns)});
}

RowColumns *RowColumns::of(QJSEngine *engine, const QJSValue &rows)
{
    if (!engine)
        return nullptr;
    // A list with nothing attached yields undefined, which passes through toQObject and the cast
    // as null.
    return qobject_cast<RowColumns *>(finder(engine).call({rows}).toQObject());
}

} // namespace vesk
