#pragma once

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class QJSEngine;

namespace vesk {

// The members of rows made in C++, kept as the row engine reads them.
//
// A row maker already holds every text it puts into its rows. Read back
// through the script engine, a member costs well over half a microsecond per
// row, so the first sort or column filter of a 20,000-row reply spent most of
// its time reading one column. A maker fills one of these beside its rows and
// attaches it to the list; a row engine given the list (or a list picked from
// it) takes the columns from here. The rows must not be changed afterwards,
// which holds for every list the program makes from a reply.
class RowColumns : public QObject
{
    Q_OBJECT
public:
    struct Cells
    {
        QVector<QString> text;
        QVector<double> raw;  // the member itself when it is a number, else NaN
        QVector<quint8> kind; // 0 absent or null, 1 number, 2 anything else
    };

    RowColumns(int rowCount, const QStringList &keys);

    int rowCount() const { return m_rowCount; }
    // A text member (kind 2).
    void setText(int row, int column, const QString &text);
    // Any member, read the way the row engine reads one.
    void setValue(int row, int column, const QJSValue &value);
    // The column of that member; null when the rows were made without it.
    const Cells *cells(const QString &key) const;

    // The cells of one member value, as the row engine reads it.
    static void read(const QJSValue &value, QString &text, double &raw, quint8 &kind);

    // Hands `columns` to `rows` (script owned from then on, freed with them).
    static void attach(QJSEngine *engine, const QJSValue &rows, RowColumns *columns);
    // The columns attached to `rows`, if any.
    static RowColumns *of(QJSEngine *engine, const QJSValue &rows);

private:
    int m_rowCount;
    QVector<Cells> m_columns;
    QHash<QString, int> m_at;
};

} // namespace vesk
