#pragma once

#include <QChar>
#include <QString>

namespace vesk {

// White space as the script engine's \s and trim() see it, so that text read
// in C++ matches what the views' scripts would have made of it.
inline bool isJsSpace(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x09 && u <= 0x0D) || u == 0x20 || u == 0xA0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200A)
        || u == 0x2028 || u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF;
}

// The text without leading and trailing white space, as trim() gives it.
inline QString jsTrimmed(const QString &s)
{
    int b = 0;
    int e = s.size();
    while (b < e && isJsSpace(s.at(b)))
        ++b;
    while (e > b && isJsSpace(s.at(e - 1)))
        --e;
    return (b == 0 && e == s.size()) ? s : s.mid(b, e - b);
}

} // namespace vesk
