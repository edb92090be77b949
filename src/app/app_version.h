#pragma once

#include <QRegularExpression>
#include <QString>

namespace vesk {
// The running build's version text: the application version, shown in the
// window title and status bar, and what the update service compares against.
inline QString appVersion()
{
    return QStringLiteral("vk-debug-025");
}

// The pattern every version text follows ("vk-debug-025", "vk-release-3"),
// letter case aside. A text that does not follow it names no version.
inline const QRegularExpression &versionPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^vk-(debug|release)-(\\d+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

inline bool isVersionText(const QString &text)
{
    return versionPattern().match(text).hasMatch();
}
} // namespace vesk
