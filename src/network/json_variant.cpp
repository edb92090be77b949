/*
 * Parses one JSON body in a single forward pass, turning its bytes into nested QVariant values by
 * recursive descent. A cursor shared by the parsing methods starts on the first byte of a token
 * and ends just past it on success; after a failure its place means nothing, and the false travels
 * up through the callers to end the whole parse. Input that is merely doubtful is refused just
 * like broken input, because the caller has a second reader to ask.
 */
#include "network/json_variant.h"

#include <QHash>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <cstring>
#include <string>

namespace vesk {

namespace {

// Qt's reader refuses deeper nesting.
constexpr int kMaxDepth = 1024;

// Good for one document: the cursor moves on through a borrowed buffer and goes back only inside
// string(), which rereads a string that has escapes. The buffer must outlive the reader.
class Reader
{
public:
    Reader(const char *begin, const char *end)
        : m_p(begin),
          m_end(end)
    {
    }

    bool document(QVariant *out)
    {
        skipSpace();
        // Bare values such as 12 or "a" stop here, and so does a body with a byte-order mark in
        // front, since skipSpace() does not pass over it.
        if (m_p >= m_end || (*m_p != '{' && *m_p != '['))
            return false;
        // Built in a local, so a parse that fails halfway leaves nothing in the caller's variant.
        // ReplyReader hands that same variant on when Qt's reader refuses the body too, and it
        // must still be invalid then.
        QVariant v;
        if (!value(v, 0))
            return false;
        // Only white space may follow the top-level value. The end is known by position and not by
        // a zero byte, so {} followed by a stray zero byte is refused as well.
        skipSpace();
        if (m_p != m_end)
            return false;
        *out = std::move(v);
        return true;
    }

private:
    void skipSpace()
    {
        while (m_p < m_end && (*m_p == ' ' || *m_p == '\t' || *m_p == '\n' || *m_p == '\r'))
            ++m_p;
    }

    // The length is compared first so that memcmp stays inside the buffer when the body ends in
    // "tru". What follows the word is not looked at: "truex" passes here and fails in the caller,
    // which expects a comma or a closing bracket.
    bool literal(const char *word, size_t n)
    {
        if (size_t(m_end - m_p) < n || std::memcmp(m_p, word, n) != 0)
            return false;
        m_p += n;
        return true;
    }

    // Picks the parser from the first byte, so callers skip white space beforehand. The depth is
    // the number of containers already open around the value: the outermost one gets 1, the 1024th
    // nested one is still read, and the next is refused.
    bool value(QVariant &out, int depth)
    {
        if (m_p >= m_end)
            return false;
        switch (*m_p) {
        case '{':
            return object(out, depth + 1);
        case '[':
            return array(out, depth + 1);
        case '"': {
            QString s;
            if (!string(s, false))
                return false;
            out = QVariant(std::move(s));
            return true;
        }
        case 't':
            if (!literal("true", 4))
                return false;
            out = QVariant(true);
            return true;
        case 'f':
            if (!literal("false", 5))
                return false;
            out = QVariant(false);
            return true;
        case 'n':
            if (!literal("null", 4))
                return false;
            // A null is a valid variant holding nullptr, which stays distinct from the invalid
            // QVariant() that stands for no value.
            out = QVariant::fromValue(nullptr);
            return true;
        default:
            return number(out);
        }
    }

    bool object(QVariant &out, int depth)
    {
        // Checked before recursing further, which bounds the stack that value(), object() and
        // array() use by calling each other.
        if (depth > kMaxDepth)
            return false;
        ++m_p; // {
        QVariantMap map;
        skipSpace();
        if (m_p < m_end && *m_p == '}') {
            ++m_p;
            out = QVariant(std::move(map));
            return true;
        }
        for (;;) {
            skipSpace();
            // Also refuses a trailing comma: after the comma in {"a":1,} the loop comes back here
            // and finds the brace instead of a quote.
            if (m_p >= m_end || *m_p != '"')
                return false;
            QString key;
            if (!string(key, true))
                return false;
            skipSpace();
            if (m_p >= m_end || *m_p != ':')
                return false;
            ++m_p;
            skipSpace();
            QVariant v;
            if (!value(v, depth))
                return false;
            // Inserting a key that is already there replaces its value and leaves the size as it
            // was, so the size reveals a duplicate without a second lookup: in {"a":1,"a":2} it
            // stays 1. The empty placeholder goes in first so that the parsed value can be moved
            // into place, not copied.
            const qsizetype before = map.size();
            auto it = map.insert(key, QVariant());
            if (map.size() == before)
                return false; // a name given twice: Qt's reader decides
            it.value() = std::move(v);
            skipSpace();
            if (m_p >= m_end)
                return false;
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != '}')
                return false;
            ++m_p;
            out = QVariant(std::move(map));
            return true;
        }
    }

    bool array(QVariant &out, int depth)
    {
        if (depth > kMaxDepth)
            return false;
        ++m_p; // [
        QVariantList list;
        skipSpace();
        // The empty list needs its own exit because the loop below demands a value on each round;
        // that is also why [1,] fails.
        if (m_p < m_end && *m_p == ']') {
            ++m_p;
            out = QVariant(std::move(list));
            return true;
        }
        for (;;) {
            skipSpace();
            // The element is parsed directly into its slot. The reference stays good because
            // nothing touches this list until value() returns; nested lists are objects of their
            // own.
            list.append(QVariant());
            if (!value(list.last(), depth))
                return false;
            skipSpace();
            if (m_p >= m_end)
                return false;
            if (*m_p == ',') {
                ++m_p;
                continue;
            }
            if (*m_p != ']')
                return false;
            ++m_p;
            out = QVariant(std::move(list));
            return true;
        }
    }

    static int hexDigit(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool hex4(char16_t &unit)
    {
        if (m_end - m_p < 4)
            return false;
        int v = 0;
        for (int i = 0; i < 4; ++i) {
            const int d = hexDigit(m_p[i]);
            if (d < 0)
                return false;
            v = v * 16 + d;
        }
        m_p += 4;
        unit = char16_t(v);
        return true;
    }

    // A string at m_p (its opening quote). Member names in plain ASCII are
    // shared through m_names.
    //
    // Qt's reader reads a string without escapes as a whole with
    // QString::fromUtf8, which drops a byte-order mark at its start, and a
    // string with escapes one character at a time, which keeps every mark:
    // this reader does the same.
    bool string(QString &out, bool isName)
    {
        ++m_p; // "
        const char *start = m_p;
        bool ascii = true;
        bool escaped = false;
        while (m_p < m_end && *m_p != '"') {
            // Unsigned, because plain char may be signed, and bytes from 0x80 up would then pass
            // for control characters in the test below.
            const unsigned char c = static_cast<unsigned char>(*m_p);
            if (c < 0x20)
                return false;
            if (c == '\\') {
                escaped = true;
                break;
            }
            if (c >= 0x80) {
                const int len = utf8Length(reinterpret_cast<const unsigned char *>(m_p));
                if (len == 0)
                    return false;
                ascii = false;
                m_p += len;
                continue;
            }
            ++m_p;
        }
        if (!escaped) {
            if (m_p >= m_end)
                return false;
            const qsizetype n = m_p - start;
            ++m_p; // "
            if (!ascii) {
                out = QString::fromUtf8(start, n);
            } else if (isName) {
                // The lookup key only wraps the bytes in the body, so finding a known name
                // allocates nothing. On a miss the stored key is a real copy, and the QString
                // handed out shares its data with the one in the table.
                const QByteArray bytes = QByteArray::fromRawData(start, n);
                auto it = m_names.constFind(bytes);
                if (it == m_names.constEnd())
                    it = m_names.insert(QByteArray(start, n), QString::fromLatin1(start, n));
                out = *it;
            } else {
                out = QString::fromLatin1(start, n);
            }
            return true;
        }
        // Escapes: decoded character by character, from the start.
        m_p = start;
        std::u16string units;
        while (m_p < m_end) {
            const unsigned char c = static_cast<unsigned char>(*m_p);
            // A quote seen here ends the string: an escaped one is consumed together with its
            // backslash further down.
            if (c == '"') {
                ++m_p;
                out = QString(reinterpret_cast<const QChar *>(units.data()), qsizetype(units.size()));
                return true;
            }
            if (c < 0x20)
                return false;
            if (c >= 0x80) {
                const int len = utf8Length(reinterpret_cast<const unsigned char *>(m_p));
                if (len == 0)
                    return false;
                appendUtf8(units, reinterpret_cast<const unsigned char *>(m_p), len);
                m_p += len;
                continue;
            }
            ++m_p;
            if (c != '\\') {
                units.push_back(char16_t(c));
                continue;
            }
            if (m_p >= m_end)
                return false;
            const char e = *m_p++;
            switch (e) {
            case '"':
                units.push_back(u'"');
                break;
            case '\\':
                units.push_back(u'\\');
                break;
            case '/':
                units.push_back(u'/');
                break;
            case 'b':
                units.push_back(u'\b');
                break;
            case 'f':
                units.push_back(u'\f');
                break;
            case 'n':
                units.push_back(u'\n');
                break;
            case 'r':
                units.push_back(u'\r');
                break;
            case 't':
                units.push_back(u'\t');
                break;
            case 'u': {
                char16_t unit = 0;
                if (!hex4(unit))
                    return false;
                if (QChar::isLowSurrogate(unit))
                    return false;
                if (QChar::isHighSurrogate(unit)) {
                    char16_t low = 0;
                    if (m_end - m_p < 6 || m_p[0] != '\\' || m_p[1] != 'u')
                        return false;
                    m_p += 2;
                    if (!hex4(low) || !QChar::isLowSurrogate(low))
                        return false;
                    units.push_back(unit);
                    units.push_back(low);
                } else {
                    units.push_back(unit);
                }
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    // The code point of a well-formed UTF-8 sequence of `len` bytes, as
    // UTF-16.
    static void appendUtf8(std::u16string &units, const unsigned char *p, int len)
    {
        // The bytes must have passed utf8Length(), as nothing is checked here. E2 82 AC gives
        // 0x2000 | 0x80 | 0x2C = U+20AC, one unit; F0 9F 98 80 gives U+1F600, which needs two.
        char32_t cp = 0;
        switch (len) {
        case 2:
            cp = char32_t(p[0] & 0x1F) << 6 | (p[1] & 0x3F);
            break;
        case 3:
            cp = char32_t(p[0] & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | (p[2] & 0x3F);
            break;
        default:
            cp = char32_t(p[0] & 0x07) << 18 | char32_t(p[1] & 0x3F) << 12 | char32_t(p[2] & 0x3F) << 6 | (p[3] & 0x3F);
            break;
        }
        if (QChar::requiresSurrogates(cp)) {
            units.push_back(QChar::highSurrogate(cp));
            units.push_back(QChar::lowSurrogate(cp));
        } else {
            units.push_back(char16_t(cp));
        }
    }

    // Length of the well-formed UTF-8 sequence at p (no overlongs, no
    // surrogates, at most U+10FFFF); 0 when it is not one.
    int utf8Length(const unsigned char *p) const
    {
        const auto *end = reinterpret_cast<const unsigned char *>(m_end);
        const unsigned char c = p[0];
        // Tests the bound before reading, so a sequence cut short by the end of the body counts as
        // malformed.
        auto cont = [&](int i) { return p + i < end && (p[i] & 0xC0) == 0x80; };
        if (c >= 0xC2 && c <= 0xDF)
            return cont(1) ? 2 : 0;
        if (c >= 0xE0 && c <= 0xEF) {
            if (!cont(1) || !cont(2))
                return 0;
            // The second byte decides the edge cases. E0 9F BF would be U+07FF, which fits in two
            // bytes, and ED A0 80 would be the surrogate D800. Likewise below, F0 8F BF BF would
            // be U+FFFF and F4 90 80 80 would be U+110000.
            if (c == 0xE0 && p[1] < 0xA0)
                return 0;
            if (c == 0xED && p[1] >= 0xA0)
                return 0;
            return 3;
        }
        if (c >= 0xF0 && c <= 0xF4) {
            if (!cont(1) || !cont(2) || !cont(3))
                return 0;
            if (c == 0xF0 && p[1] < 0x90)
                return 0;
            if (c == 0xF4 && p[1] >= 0x90)
                return 0;
            return 4;
        }
        return 0;
    }

    // First walks the JSON grammar to find where the number ends, then converts that span. This is
    // also where value() sends an unexpected byte, which fails for lack of a digit.
    bool number(QVariant &out)
    {
        const char *start = m_p;
        if (m_p < m_end && *m_p == '-')
            ++m_p;
        if (m_p >= m_end || *m_p < '0' || *m_p > '9')
            return false;
        // A leading zero stands alone: of 012 only the 0 is taken, and the caller then fails on
        // the 1.
        if (*m_p == '0') {
            ++m_p;
        } else {
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
        }
        bool isInt = true;
        if (m_p < m_end && *m_p == '.') {
            isInt = false;
            ++m_p;
            if (m_p >= m_end || *m_p < '0' || *m_p > '9')
                return false;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
        }
        if (m_p < m_end && (*m_p == 'e' || *m_p == 'E')) {
            isInt = false;
            ++m_p;
            if (m_p < m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (m_p >= m_end || *m_p < '0' || *m_p > '9')
                return false;
            while (m_p < m_end && *m_p >= '0' && *m_p <= '9')
                ++m_p;
        }
        const qsizetype n = m_p - start;
        const bool negative = start[0] == '-';
        constexpr double kExact = 9007199254740992.0; // 2^53
        // Qt's reader keeps a number whose value is whole (1.0 and 1e3 too)
        // as an integer while a double holds it exactly, any other as a
        // double. A negative zero and the edges are left to it. (Read in the
        // C locale: the process locale may write numbers otherwise.)
        if (isInt && n - (negative ? 1 : 0) <= 15) {
            // Fifteen digits stay below 2^53 and cannot overflow a long long, so the common case
            // needs no floating-point conversion.
            long long v = 0;
            for (const char *q = negative ? start + 1 : start; q < m_p; ++q)
                v = v * 10 + (*q - '0');
            if (negative && v == 0)
                return false;
            out = QVariant(qlonglong(negative ? -v : v));
            return true;
        }
        bool ok = false;
        const double d = QByteArray::fromRawData(start, n).toDouble(&ok);
        // Zero here means forms such as 0.0 or 0e5, or a value too small for a double; a plain 0
        // was answered above. Numbers too large, such as 1e400, are refused too.
        if (!ok || !std::isfinite(d) || d == 0)
            return false;
        if (d == std::trunc(d)) {
            // From 2^53 on, neighbouring integers share a double: 9007199254740993 reads as
            // 9007199254740992. Below it the cast is exact, so 1e3 becomes the integer 1000, while
            // 1.5 falls through to the double.
            if (std::fabs(d) >= kExact)
                return false;
            out = QVariant(qlonglong(d));
            return true;
        }
        out = QVariant(d);
        return true;
    }

    // Never passes m_end, and is compared with it before a byte is read.
    const char *m_p;
    const char *m_end;
    QHash<QByteArray, QString> m_names;
};

} // namespace

bool readJsonVariant(const QByteArray &json, QVariant *out)
{
    // The reader and its name table live for this call only, so calls on different threads share
    // nothing. The strings produced own their data, which lets the caller drop the body while
    // keeping the values.
    Reader reader(json.constData(), json.constData() + json.size());
    return reader.document(out);
}

} // namespace vesk
