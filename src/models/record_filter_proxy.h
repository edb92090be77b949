#pragma once

#include "models/record_list_model.h"

#include <QJSValue>
#include <QPointer>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QStringMatcher>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace vesk {

// The rows of a RecordListModel a table shows, in the order it shows them.
//
// Every criterion is a property; changing one filters again in C++ over the
// model's columns (each column's lower-case, folded, number and day forms
// are made once per reply, when first asked for):
// - searchText: trimmed, case-insensitive "contains" in any of searchKeys
//   (every key of `columns` when empty); with foldAccents (the default),
//   marks are ignored on both sides and đ reads as d, so "Song Than" finds
//   "Sóng Thần". The searched texts are folded once per list, the query
//   once per keystroke.
// - chipKey/chipValue: the member equals the value ("" shows all).
// - viewFilters and columnFilters: column conditions as the filter panel
//   writes them (text, number, date, chosen values); the first belong to
//   the view, the second to the table. A view's condition may also bound
//   the text in text order ({ textFrom, textTo }: the cash book's window).
// - sortKey/sortDir: numbers and days by value (unreadable ones last either
//   way), any other column by the table's text order; equal rows keep their
//   list order.
// - numberKey: a column of running numbers ("1", "2", ...) over the rows
//   that pass the view's own criteria (search, chip, viewFilters), in list
//   order; the table's column filters and sort leave a row's number as it
//   is. Rows that are maps carry it in the `row` role, and the script rows
//   are copies that carry it.
// `sourceIndex` of a row is its position in the model; signals and
// selections speak in those.
class RecordFilterProxy : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::RecordListModel *source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY criteriaChanged)
    Q_PROPERTY(QStringList searchKeys READ searchKeys WRITE setSearchKeys NOTIFY criteriaChanged)
    Q_PROPERTY(bool foldAccents READ foldAccents WRITE setFoldAccents NOTIFY criteriaChanged)
    Q_PROPERTY(QString chipKey READ chipKey WRITE setChipKey NOTIFY criteriaChanged)
    Q_PROPERTY(QString chipValue READ chipValue WRITE setChipValue NOTIFY criteriaChanged)
    Q_PROPERTY(QVariantMap viewFilters READ viewFilters WRITE setViewFilters NOTIFY criteriaChanged)
    Q_PROPERTY(QVariantMap columnFilters READ columnFilters WRITE setColumnFilters NOTIFY criteriaChanged)
    Q_PROPERTY(QString sortKey READ sortKey WRITE setSortKey NOTIFY criteriaChanged)
    Q_PROPERTY(QString sortDir READ sortDir WRITE setSortDir NOTIFY criteriaChanged)
    // The table's columns ({key, type}): the sort type, and the keys an
    // unkeyed search looks in.
    Q_PROPERTY(QVariantList columns READ columns WRITE setColumns NOTIFY criteriaChanged)
    Q_PROPERTY(QString numberKey READ numberKey WRITE setNumberKey NOTIFY criteriaChanged)
    Q_PROPERTY(int count READ count NOTIFY revisionChanged)
    // Grows on every change of the rows shown (criteria, records, order).
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged)
    // The records and rows that pass, in list order, and the row copies in
    // display order (each with _sourceIndex): made when read, kept until
    // the rows shown change.
    Q_PROPERTY(QJSValue records READ records NOTIFY revisionChanged)
    Q_PROPERTY(QJSValue rows READ rows NOTIFY revisionChanged)
    Q_PROPERTY(QJSValue displayRows READ displayRows NOTIFY revisionChanged)
    Q_PROPERTY(QList<int> sourceRows READ sourceRows NOTIFY revisionChanged)

public:
    explicit RecordFilterProxy(QObject *parent = nullptr);
    ~RecordFilterProxy() override;

    RecordListModel *source() const { return m_source; }
    void setSource(RecordListModel *model);
    QString searchText() const { return m_searchText; }
    void setSearchText(const QString &text);
    QStringList searchKeys() const { return m_searchKeys; }
    void setSearchKeys(const QStringList &keys);
    bool foldAccents() const { return m_foldAccents; }
    void setFoldAccents(bool fold);
    QString chipKey() const { return m_chipKey; }
    void setChipKey(const QString &key);
    QString chipValue() const { return m_chipValue; }
    void setChipValue(const QString &value);
    QVariantMap viewFilters() const { return m_viewFilters; }
    void setViewFilters(const QVariantMap &filters);
    QVariantMap columnFilters() const { return m_columnFilters; }
    void setColumnFilters(const QVariantMap &filters);
    QString sortKey() const { return m_sortKey; }
    void setSortKey(const QString &key);
    QString sortDir() const { return m_sortDir; }
    void setSortDir(const QString &dir);
    QVariantList columns() const { return m_columns; }
    void setColumns(const QVariantList &columns);
    QString numberKey() const { return m_numberKey; }
    void setNumberKey(const QString &key);

    int count() const { return rowCount(); }
    int revision() const { return m_revision; }
    QJSValue records();
    QJSValue rows();
    QJSValue displayRows();
    // Model positions of the rows shown, in display order.
    QList<int> sourceRows() const;

    // Display position of the model row; -1 when it is not shown.
    Q_INVOKABLE int positionOf(int sourceRow) const;
    // Model position of the row shown at `position`; -1.
    Q_INVOKABLE int sourceRowAt(int position) const;
    // Model position of `records[position]` (the rows that pass, in list
    // order); -1.
    Q_INVOKABLE int recordSourceRow(int position) const;
    // Position in `records` of the first row whose `key` reads as `text`
    // (as its cell shows it); -1.
    Q_INVOKABLE int recordPositionOf(const QString &key, const QString &text) const;
    // The row copy a table hands out for the model row: its row with _sourceIndex.
    Q_INVOKABLE QJSValue rowCopy(int sourceRow);
    // Whether the model row passes the criteria.
    Q_INVOKABLE bool accepts(int sourceRow);
    // Per text of `groupKey`, the sum of the numbers of `valueKey` over the
    // rows that pass (unreadable ones count 0).
    Q_INVOKABLE QVariantMap sums(const QString &valueKey, const QString &groupKey) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

public:
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    void sourceChanged();
    void criteriaChanged();
    void revisionChanged();

private:
    struct Condition;

    void refilter();
    // Whether the new criteria change the rows shown in many separate runs.
    bool scatteredChange() const;
    // Whether something shows the rows as they change (a list view, a
    // proxy over this one), not only reads them when it needs them.
    bool watched() const;
    // The keys a search looks in, and their texts in the form it compares.
    QStringList searchedKeys() const;
    const QVector<QString> &searchedTexts(const QString &key) const;
    // Makes the searched texts of a new list ahead of the first keystroke.
    void warmUp();
    QTimer m_warmUp;
    void resort();
    void prepare() const;
    void prepareSort() const;
    void bump();
    bool passes(int row, bool withTable = true) const;
    // The running number of a model row ("" when the view's criteria hide it).
    QString runningNumber(int sourceRow) const;
    QJSValue numbered(const QJSValue &row, int sourceRow, bool withSourceIndex);

    QPointer<RecordListModel> m_source;
    QString m_searchText;
    QStringList m_searchKeys;
    bool m_foldAccents = true;
    QString m_chipKey;
    QString m_chipValue;
    QVariantMap m_viewFilters;
    QVariantMap m_columnFilters;
    QString m_sortKey;
    QString m_sortDir;
    QVariantList m_columns;
    // The column keys, for the cells role.
    QStringList m_cellKeys;
    QString m_numberKey;
    int m_revision = 0;
    bool m_inSetup = false;

    // The criteria read for the model's current records.
    mutable bool m_prepared = false;
    mutable quint64 m_preparedFor = 0;
    mutable QString m_query;
    mutable QStringMatcher m_matcher;
    mutable std::vector<const QVector<QString> *> m_searchCols;
    mutable const QVector<QString> *m_chipCol = nullptr;
    mutable std::vector<Condition> m_conditions;
    // The sort read for the model's current records.
    mutable bool m_sortPrepared = false;
    mutable quint64 m_sortPreparedFor = 0;
    mutable int m_sortMode = 0; // 0 none, 1 by value (numbers, days), 2 by text rank
    mutable bool m_ascending = true;
    mutable const QVector<double> *m_sortValues = nullptr;
    mutable const QVector<int> *m_sortRanks = nullptr;

    // Running numbers per model row (0: not numbered), made when first asked
    // for after a change of the rows shown.
    mutable bool m_haveNumbers = false;
    mutable quint64 m_numbersFor = 0;
    mutable QVector<int> m_numbers;

    // Script forms, made when read.
    int m_scriptRevision = -1;
    QJSValue m_records;
    QJSValue m_rows;
    QJSValue m_displayRows;
    QHash<int, QJSValue> m_copies;
};

} // namespace vesk

namespace vesk {

// The lists of a proxy that may change under it (a table's own proxy, or
// the one its view hands it), read only when script asks: a binding to
// them would make them on every keystroke.
class ShownRows : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(vesk::RecordFilterProxy *proxy READ proxy WRITE setProxy NOTIFY proxyChanged)
    Q_PROPERTY(QJSValue displayRows READ displayRows NOTIFY changed)
    Q_PROPERTY(QList<int> sourceRows READ sourceRows NOTIFY changed)

public:
    explicit ShownRows(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    RecordFilterProxy *proxy() const { return m_proxy; }
    void setProxy(RecordFilterProxy *proxy);
    QJSValue displayRows() { return m_proxy ? m_proxy->displayRows() : QJSValue(); }
    QList<int> sourceRows() const { return m_proxy ? m_proxy->sourceRows() : QList<int>(); }

signals:
    void proxyChanged();
    void changed();

private:
    QPointer<RecordFilterProxy> m_proxy;
    QMetaObject::Connection m_connection;
};

} // namespace vesk
