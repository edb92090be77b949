#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QSet>
#include <QJSValue>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QJSEngine;

namespace vesk {

struct RowRule;

// A list's records, held in C++ as the reply brought them, and the texts
// its table shows, made once per record by the list's row rule.
//
// `rule` names the list's rules (see row_rules.h): which columns a record
// makes, with their fallbacks and money and date texts. Without a rule
// every member of a record is a column as it is (value text as the script
// engine writes it), which is what a table given a plain script list needs.
//
// Roles: `sourceIndex` (the record's position), `row` (the row: column key
// to text; the record itself without a rule), and one role per column key.
// Script reads the records and the rows as lists through `records` and
// `rows`; they are made the first time they are read after a change, and
// `recordAt(i)` is the same object as `records[i]`.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString rule READ rule WRITE setRule NOTIFY ruleChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QJSValue records READ records NOTIFY recordsChanged)
    Q_PROPERTY(QJSValue rows READ rows NOTIFY recordsChanged)
    // Counts changes of the records: a binding that reads it is worked out
    // again for every new list without making the script lists.
    Q_PROPERTY(int revision READ revision NOTIFY recordsChanged)
    Q_PROPERTY(QStringList columnKeys READ columnKeys NOTIFY ruleChanged)
    // An empty list handed to setRecords changes nothing (the list shown
    // stays until a list with records comes); clear() still empties.
    Q_PROPERTY(bool keepOnEmpty READ keepOnEmpty WRITE setKeepOnEmpty NOTIFY keepOnEmptyChanged)
    // What a rule reads besides the records (the cash vouchers: the chart of
    // accounts and the language); a change makes the rows again.
    Q_PROPERTY(QVariantMap context READ context WRITE setContext NOTIFY contextChanged)

public:
    // CellsRole: the texts a table's cells show, one per column of the
    // proxy it binds to (the proxy answers it; the model has no columns).
    enum Role { SourceIndexRole = Qt::UserRole + 1, RowRole, CellsRole, FirstColumnRole };

    // One member of every record: its value text, the number it holds (NaN
    // when it is not a number), whether it is set, and forms derived from
    // the text when a filter or the sort first asks for them.
    struct Column
    {
        QVector<QString> text;
        QVector<double> raw;
        QVector<quint8> kind; // 0 absent or null, 1 number, 2 anything else
        bool haveLower = false;
        bool haveFolded = false;
        bool haveNumbers = false;
        bool haveDates = false;
        bool haveRanks = false;
        QVector<QString> lower;
        QVector<QString> folded; // lower case without accent marks, đ as d
        QVector<double> numbers;
        QVector<double> dates;
        QVector<int> ranks; // text order; texts equal in the collation share a rank
    };

    explicit RecordListModel(QObject *parent = nullptr);
    ~RecordListModel() override;

    QString rule() const { return m_ruleName; }
    void setRule(const QString &name);
    int count() const { return int(m_records.size()); }
    int revision() const { return m_revision; }
    bool keepOnEmpty() const { return m_keepOnEmpty; }
    void setKeepOnEmpty(bool keep);
    QStringList columnKeys() const;
    QVariantMap context() const { return m_context; }
    void setContext(const QVariantMap &context);

    // The records of a reply (a list of objects). The same list again (an
    // unchanged copy of the one held) changes nothing.
    Q_INVOKABLE void setRecords(const QVariantList &records);
    Q_INVOKABLE void clear() { replace({}); }
    // A list of script objects: the same objects come back from `records`
    // and `recordAt`, and a row copy keeps their members' order.
    Q_INVOKABLE void setList(const QJSValue &rows);
    const QVariantList &recordList() const { return m_records; }

    QJSValue records();
    QJSValue rows();
    Q_INVOKABLE QJSValue recordAt(int row);
    // The row shown for a record: column key to text (the record without a rule).
    Q_INVOKABLE QJSValue rowAt(int row);
    QVariantMap rowMap(int row) const;
    // The row the list's rule makes of a record it does not hold (a record a
    // save brought back), as if it stood first.
    Q_INVOKABLE QJSValue rowOf(const QVariantMap &record);
    // Position of the record whose `id` has this text; -1.
    Q_INVOKABLE int indexOfId(const QVariant &id) const;
    // Position of the first record whose first set member of `keys` reads,
    // trimmed and in upper case, as `text` trimmed in upper case; -1.
    Q_INVOKABLE int indexOfText(const QStringList &keys, const QString &text) const;
    // The same, the last such record (a table keyed by that text keeps the
    // last record of a key).
    Q_INVOKABLE int lastIndexOfText(const QStringList &keys, const QString &text) const;
    // The id of the record at `row` as text; empty when it has none.
    Q_INVOKABLE QString idAt(int row) const;

    // The text a column holds for a record (hidden columns too; a key the
    // rule does not make reads the record's member).
    Q_INVOKABLE QString textAt(int row, const QString &key);
    // How many records' column `key` holds exactly `text`.
    Q_INVOKABLE int countOf(const QString &key, const QString &text);
    // The text a table cell shows for the member `key` of the row (what
    // the row role holds under that key, as text; empty when unset).
    QString cellText(int row, const QString &key);

    // How the lists read a cell: a number member as it is, else its text as
    // a number (currency marks, thousands separators); NaN when unreadable.
    Q_INVOKABLE double parseNumeric(const QJSValue &value) const;
    // Local midnight (ms) of the day a cell names; NaN when none.
    Q_INVOKABLE double parseDateMs(const QJSValue &value) const;
    // The lists' text order (Vietnamese collation, digit runs by value,
    // case and accents ignored): <0, 0 or >0.
    Q_INVOKABLE int compareText(const QString &a, const QString &b) const;

    // The filter panel's and the sort's readers, over every record.
    // [{value, count}] of a column, ordered for `type`.
    Q_INVOKABLE QJSValue distinctValues(const QString &key, const QString &type);
    // The type of a column ({key, type}): declared, by key, else by values.
    Q_INVOKABLE QString detectColumnType(const QJSValue &column);
    QString detectType(const QString &key, const QString &declared);

    // Counts changes of records: a proxy's cached criteria columns are
    // good while it holds.
    quint64 generation() const { return m_generation; }
    Column &column(const QString &key);
    void needLower(Column &c);
    void needFolded(Column &c);
    void needNumbers(Column &c);
    void needDates(Column &c);
    void needRanks(Column &c);
    // The rule's columns whose searched forms are made (a search or its
    // warm-up asked for them): the next list's are made with its rows.
    void searchedForms(QStringList *folded, QStringList *lowered) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Value text as the script engine writes a value; `kind` and `raw` as in Column.
    static QString valueText(const QVariant &v, quint8 *kind = nullptr, double *raw = nullptr);
    // Lower case without accent marks, đ read as d.
    static QString folded(const QString &text);

signals:
    void ruleChanged();
    void countChanged();
    void recordsChanged();
    void keepOnEmptyChanged();
    void contextChanged();

private:
    // Whether the first set member of `keys` of the record at `row` reads,
    // trimmed and in upper case, as `wanted`.
    bool readsAs(int row, const QStringList &keys, const QString &wanted) const;
    void makeColumns();
    QJSValue scriptRow(QJSEngine *engine, int row) const;
    QJSValue scriptArray(QJSValue &cache, QJSValue (RecordListModel::*at)(int));
    void resetTo(const QVariantList &records, const QVector<QJSValue> &objects, const QJSValue &array, bool asScript);
    void dropScriptValues();
    void dropRecords();
    void replace(const QVariantList &records);
    bool removeMissing(const QVariantList &records, const QVector<QJSValue> &objects);

    QString m_ruleName;
    QVariantMap m_context;
    const RowRule *m_rule = nullptr;
    QVariantList m_records;
    bool m_keepOnEmpty = false;
    quint64 m_generation = 0;
    int m_revision = 0;
    QHash<QString, std::shared_ptr<Column>> m_columns;
    QStringList m_ruleKeys;
    QSet<QString> m_ruleKeySet;
    QStringList m_boolKeys;
    QStringList m_jsonKeys;
    // Script forms, made when read.
    QVector<QJSValue> m_scriptRecords;
    bool m_givenAsScript = false;
    QJSValue m_recordArray;
    QJSValue m_rowArray;
    QVector<QJSValue> m_scriptRows;
};

} // namespace vesk
