// The client's own reply reader against Qt's, body by body, over a generated
// corpus: whatever the reader takes must read exactly as Qt's reader reads it
// (types, code units, numbers to the bit); what it does not take goes to Qt's.
#include "network/json_variant.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTest>

#include <cstring>

namespace {

// A text as its UTF-16 code units, so marks and surrogates show.
QString units(const QString &text)
{
    QStringList out;
    for (const QChar c : text)
        out.append(QString::number(c.unicode(), 16));
    return u'"' + out.join(u' ') + u'"';
}

QString unitsOf(const QStringList &names)
{
    QStringList out;
    for (const QString &name : names)
        out.append(units(name));
    return out.join(u',');
}

// Exact equality: the metatype of every value, every key and string to the
// code unit, doubles by their bits.
bool sameValue(const QVariant &a, const QVariant &b, QString *where, const QString &path = QStringLiteral("$"))
{
    if (a.metaType() != b.metaType()) {
        *where = path + QStringLiteral(": ") + QString::fromLatin1(a.metaType().name()) + QStringLiteral(" vs ")
            + QString::fromLatin1(b.metaType().name());
        return false;
    }
    switch (a.metaType().id()) {
    case QMetaType::QVariantMap: {
        const QVariantMap ma = a.toMap();
        const QVariantMap mb = b.toMap();
        if (ma.keys() != mb.keys()) {
            *where =
                path + QStringLiteral(": names ") + unitsOf(ma.keys()) + QStringLiteral(" vs ") + unitsOf(mb.keys());
            return false;
        }
        for (auto it = ma.cbegin(); it != ma.cend(); ++it) {
            if (!sameValue(it.value(), mb.value(it.key()), where, path + u'.' + units(it.key())))
                return false;
        }
        return true;
    }
    case QMetaType::QVariantList: {
        const QVariantList la = a.toList();
        const QVariantList lb = b.toList();
        if (la.size() != lb.size()) {
            *where = path + QStringLiteral(": length %1 vs %2").arg(la.size()).arg(lb.size());
            return false;
        }
        for (qsizetype i = 0; i < la.size(); ++i) {
            if (!sameValue(la.at(i), lb.at(i), where, path + QStringLiteral("[%1]").arg(i)))
                return false;
        }
        return true;
    }
    case QMetaType::Double: {
        const double da = a.toDouble();
        const double db = b.toDouble();
        if (std::memcmp(&da, &db, sizeof da) != 0) {
            *where = path + QStringLiteral(": %1 vs %2").arg(da, 0, 'g', 17).arg(db, 0, 'g', 17);
            return false;
        }
        return true;
    }
    case QMetaType::QString:
        if (a.toString() != b.toString()) {
            *where = path + QStringLiteral(": ") + units(a.toString()) + QStringLiteral(" vs ") + units(b.toString());
            return false;
        }
        return true;
    default:
        if (a != b) {
            *where = path + QStringLiteral(": ") + a.toString() + QStringLiteral(" vs ") + b.toString();
            return false;
        }
        return true;
    }
}

// Bodies built from the pieces where two readers part ways: escapes next to
// raw marks (U+FEFF, U+FFFE, noncharacters), surrogates alone and in pairs,
// broken UTF-8, numbers near 2^53 and the ends of 64 bits, nesting around
// the depth limit, and single-byte damage to all of these.
class Corpus
{
public:
    explicit Corpus(quint32 seed)
        : m_rng(seed)
    {
    }

    QByteArray body()
    {
        const int kind = pick(100);
        QByteArray out;
        if (kind < 8) {
            // Nesting near the depth limit, the innermost value in the middle.
            const int depth = 1018 + pick(12);
            const bool objects = pick(2) == 0;
            for (int i = 0; i < depth; ++i)
                out += objects ? QByteArray("{") + string() + ':' : QByteArray("[");
            out += value(3);
            for (int i = 0; i < depth; ++i)
                out += objects ? '}' : ']';
        } else if (kind < 70) {
            // A list reply as the backend sends it.
            out = "{\"data\":[";
            const int records = pick(4);
            for (int i = 0; i < records; ++i) {
                if (i)
                    out += ',';
                out += object(2);
            }
            out += "],\"total\":" + number() + '}';
        } else {
            out = pick(2) ? object(3) : array(3);
        }
        if (pick(10) == 0)
            damage(out);
        return out;
    }

private:
    int pick(int n) { return int(m_rng.bounded(n)); }

    template<size_t N>
    const char *one(const char *const (&items)[N])
    {
        return items[pick(int(N))];
    }

    QByteArray string()
    {
        // Escapes, raw UTF-8 of the marks around them, and a few byte
        // sequences that are not UTF-8 or not allowed in a string at all.
        static const char *const escapes[] = {
            "\\\"",
            "\\\\",
            "\\/",
            "\\b",
            "\\f",
            "\\n",
            "\\r",
            "\\t",
            "\\u0000",
            "\\u001f",
            "\\u0020",
            "\\u0041",
            "\\u007F",
            "\\u0080",
            "\\u00e9",
            "\\u1EA1",
            "\\uFEFF",
            "\\ufeff",
            "\\uFFFE",
            "\\uFFFF",
            "\\uFDD0",
            "\\uFDEF",
            "\\uD83D\\uDE00",
            "\\udbff\\udfff",
            "\\uD800\\uDC00",
            "\\uD800",
            "\\uDBFF",
            "\\uDC00",
            "\\uDFFF",
            "\\uD83D\\u0041",
            "\\uD83D\\n",
            "\\u12",
            "\\x",
            "\\U0041",
            "\\",
        };
        static const char *const raws[] = {
            "a",
            "Z",
            " ",
            "0",
            "~",
            "\xEF\xBB\xBF",
            "\xEF\xBB\xBF\xEF\xBB\xBF",
            "\xEF\xBF\xBE",
            "\xEF\xBF\xBF",
            "\xEF\xB7\x90",
            "\xEF\xB7\xAF",
            "\xF0\x9F\xBF\xBE",
            "\xF4\x8F\xBF\xBF",
            "\xF4\x8F\xBF\xBE",
            "\xC3\xA9",
            "\xE1\xBA\xA1",
            "\xF0\x9F\x98\x80",
            "\xC2\x80",
            "\xDF\xBF",
            "\xE0\xA0\x80",
            "\x7F",
        };
        static const char *const broken[] = {
            "\x01",         "\x1F",         "\t",
            "\x80",         "\xC0\xAF",     "\xC1\xBF",
            "\xED\xA0\x80", "\xED\xBF\xBF", "\xF4\x90\x80\x80",
            "\xE2\x82",     "\xF0\x9F\x98", "\xFE",
            "\xFF",         "\xE0\x80\x80", "\xF0\x80\x80\x80",
        };
        QByteArray out("\"");
        const int n = pick(6);
        for (int i = 0; i < n; ++i) {
            const int what = pick(100);
            out += what < 45 ? one(escapes) : what < 97 ? one(raws) : one(broken);
        }
        return out + '"';
    }

    QByteArray number()
    {
        static const char *const fixed[] = {
            "0",
            "-0",
            "0.0",
            "-0.0",
            "1",
            "-1",
            "1.0",
            "1.50",
            "1.",
            "01",
            "-",
            "1e",
            "1e+",
            "+1",
            ".5",
            "1e3",
            "1E-3",
            "2.5e+2",
            "1e15",
            "1e16",
            "1e17",
            "1e18",
            "1e19",
            "1e-400",
            "1e400",
            "-1e400",
            "4.9e-324",
            "1.7976931348623157e308",
            "0.1",
            "123456789.123456789",
            "100000000000000000000",
            "9223372036854775807",
            "-9223372036854775808",
            "9223372036854775808",
            "-9223372036854775809",
            "18446744073709551615",
            "9007199254740992.0",
            "9007199254740993.0",
            "9.007199254740993e15",
            "9.007199254740991e15",
            "900719925474099.1e1",
            "-9007199254740992e0",
            "1.0000000000000000001",
        };
        if (pick(3) == 0)
            return one(fixed);
        // Integers around ±2^53 (and ±2^53 times small powers of ten), with
        // a fraction of zeros or an exponent now and then.
        const qint64 base = qint64(1) << 53;
        qint64 v = base + pick(9) - 4;
        if (pick(4) == 0)
            v = base / 10 + pick(9) - 4;
        QByteArray text = QByteArray::number(pick(2) ? v : -v);
        switch (pick(5)) {
        case 0:
            text += ".0";
            break;
        case 1:
            text += "e0";
            break;
        case 2:
            text += "." + QByteArray::number(pick(1000));
            break;
        default:
            break;
        }
        return text;
    }

    QByteArray value(int depth)
    {
        const int kind = pick(depth > 0 ? 9 : 6);
        switch (kind) {
        case 0:
        case 1:
            return string();
        case 2:
        case 3:
            return number();
        case 4:
            return one({"true", "false", "null"});
        case 5:
            return one({"tru", "nul", "[]", "{}", "[1,]", "{\"a\":}"});
        case 6:
        case 7:
            return object(depth - 1);
        default:
            return array(depth - 1);
        }
    }

    QByteArray object(int depth)
    {
        QByteArray out("{");
        const int n = pick(5);
        for (int i = 0; i < n; ++i) {
            if (i)
                out += ',';
            // Plain names repeat (and sometimes a name comes twice).
            const QByteArray name =
                pick(2) ? string() : QByteArray(one({"\"id\"", "\"name\"", "\"\"", "\"t\xC3\xAAn\""}));
            out += name + one({":", " : ", ":\r\n\t"}) + value(depth);
        }
        return out + '}';
    }

    QByteArray array(int depth)
    {
        QByteArray out("[");
        const int n = pick(5);
        for (int i = 0; i < n; ++i) {
            if (i)
                out += one({",", " , ", ",\n"});
            out += value(depth);
        }
        return out + ']';
    }

    void damage(QByteArray &body)
    {
        if (body.isEmpty())
            return;
        const int at = pick(int(body.size()));
        switch (pick(4)) {
        case 0:
            body.truncate(at);
            break;
        case 1:
            body[at] = char(pick(256));
            break;
        case 2:
            body.insert(at, one({"\xEF\xBB\xBF", "\\", "\"", ",", " ", "\x00"}));
            break;
        default:
            body.remove(at, 1);
            break;
        }
    }

    QRandomGenerator m_rng;
};

} // namespace

class TestJsonReader : public QObject
{
    Q_OBJECT

private slots:
    // Every generated body: taken by the reader only if Qt's reader takes
    // it, and then to the same values. The seed is fixed, so a failure
    // repeats; the failing body is printed whole (hex).
    void agreesWithQtOnAGeneratedCorpus()
    {
        Corpus corpus(20260344);
        int taken = 0;
        int qtTook = 0;
        for (int i = 0; i < 40000; ++i) {
            const QByteArray body = corpus.body();
            QJsonParseError error{};
            const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
            const bool qtTakes = error.error == QJsonParseError::NoError && !doc.isNull();
            qtTook += qtTakes ? 1 : 0;
            QVariant mine;
            if (!vesk::readJsonVariant(body, &mine))
                continue;
            ++taken;
            QVERIFY2(qtTakes, qPrintable(QStringLiteral("taken, refused by Qt: ") + QString::fromLatin1(body.toHex())));
            QString where;
            QVERIFY2(sameValue(mine, doc.toVariant(), &where),
                     qPrintable(where + QStringLiteral(" in ") + QString::fromLatin1(body.toHex())));
        }
        // A good share of the corpus is what the reader reads itself, so the
        // comparison above is not an empty one.
        qInfo("%d bodies Qt's reader takes, %d of them read by the client's and compared", qtTook, taken);
        QVERIFY2(taken * 3 > qtTook, qPrintable(QStringLiteral("%1 of %2").arg(taken).arg(qtTook)));
    }

    // The cases a differential run once found, kept by name.
    void markAfterAnEscape_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("value, after \\n") << QByteArray("{\"data\":[{\"id\":\"42\\n\xEF\xBB\xBF\"}]}");
        QTest::newRow("value, before an escape") << QByteArray("[\"\xEF\xBB\xBF\\n\"]");
        QTest::newRow("value, after \\u") << QByteArray("[\"\\u0041\xEF\xBB\xBFx\"]");
        QTest::newRow("name, after \\n") << QByteArray("{\"\\n\xEF\xBB\xBF\":1}");
        QTest::newRow("name, before an escape") << QByteArray("{\"\xEF\xBB\xBF\\t\":1}");
        QTest::newRow("mark alone, no escape") << QByteArray("[\"\xEF\xBB\xBF\", \"\xEF\xBB\xBF\xEF\xBB\xBFx\"]");
        QTest::newRow("noncharacter after an escape") << QByteArray("[\"\\n\xEF\xBF\xBE\xEF\xBF\xBF\"]");
    }

    void markAfterAnEscape()
    {
        QFETCH(QByteArray, body);
        QVariant mine;
        QVERIFY(vesk::readJsonVariant(body, &mine));
        QString where;
        QVERIFY2(sameValue(mine, QJsonDocument::fromJson(body).toVariant(), &where), qPrintable(where));
    }
};

QTEST_GUILESS_MAIN(TestJsonReader)
#include "tst_json_reader.moc"
