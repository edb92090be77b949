#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The one set of rules by which the program reads a calendar day from text:
// what a user types in a date field (as yyyy-MM-dd, dd/MM/yyyy, d/M/yyyy,
// with "-" or "." between day, month and year as well) and what a table
// reads from a date cell. Script reaches it as the singleton DateText.
class DateText : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(DateText)
    QML_SINGLETON
public:
    enum class Reading { Day, Empty, Malformed, NoSuchDay };
    struct Result
    {
        Reading reading = Reading::Empty;
        QDate day; // valid only for Reading::Day
    };

    using QObject::QObject;

    // A typed day: the whole (trimmed) text is one of the forms above; a
    // backend's ISO date-time ("2026-12-20T08:00:00.000Z") reads as its
    // date part. Days that no calendar has (31/02) are refused.
    static Result read(const QString &text);
    // The day as yyyy-MM-dd; empty when the text does not read as one.
    static QString iso(const QString &text);

    // The lenient reading of a table cell: yyyy-m-d or d/m/yyyy at the
    // start with anything after it ignored, or exactly yyyy-m (the first of
    // that month). The parts are not checked against the calendar (a cell's
    // day 0 or month 13 rolls over, as a script Date does).
    static bool cellParts(const QString &trimmed, int &year, int &month, int &day);

    // For script: {ok, iso, refusal}; refusal is "" when ok, else "empty",
    // "format" or "noSuchDay"; iso is "" unless ok.
    Q_INVOKABLE QVariantMap readDay(const QString &text) const;
};

} // namespace vesk
