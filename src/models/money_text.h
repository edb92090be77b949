#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace vesk {

// The one set of rules by which the program reads an amount from text: what
// a user types in any amount field (orders, cash, payments, fares) and what
// a table reads from a money cell. Script reaches it as the singleton
// MoneyText.
//
// Currency marks ("₫ $ € £ %", "VND", "USD", "vnđ", "đ") and white space go
// wherever they stand. What is left is an optional sign and ASCII digits in
// which "," or "." group thousands and one mark stands before the decimals:
// with both kinds present the last one is the decimal mark; one kind used
// more than once groups thousands ("1.500.000"); one mark alone groups
// thousands when three digits follow it and one to three non-zero-led digits
// stand before it ("1.500", "1,500"), and is the decimal mark otherwise
// ("12.5", "1,25"). Groups after the first have exactly three digits. No
// exponent, no letters, no bare mark at either end (".5", "5."). Dong have
// no fraction: read as dong, a decimal mark ("1,5", "1.000,00") is refused.
class MoneyText : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(MoneyText)
    QML_SINGLETON
public:
    enum class Reading { Number, Empty, Malformed, TooLarge, Fraction };
    struct Result
    {
        Reading reading = Reading::Empty;
        // The amount; also filled (rounded) for TooLarge, NaN otherwise.
        double value = 0;
    };

    // Beyond this a double no longer holds every whole number, so a typed
    // amount would reach the backend as another one.
    static constexpr double kLargestExact = 9007199254740991.0; // 2^53 - 1

    using QObject::QObject;

    static Result read(const QString &text, bool dong = false);

    // For script: {ok, value, refusal}; refusal is "" when ok, else "empty",
    // "format", "tooLarge" or (dong only) "fraction"; value is NaN unless ok
    // or tooLarge.
    Q_INVOKABLE QVariantMap readAmount(const QString &text, bool dong = false) const;
};

} // namespace vesk
