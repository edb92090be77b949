/*
 * Starts a virtual X server in the caller's QProcess, which must outlive the use of the display,
 * and reads the chosen number from its standard output.
 */
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Starts Xvfb on a free display; returns the display name, or empty.
inline QString startXvfb(QProcess &xvfb)
{
    const QString exe = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (exe.isEmpty())
        return {};
    xvfb.start(exe,
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!xvfb.waitForStarted(10000))
        return {};
    QByteArray line;
    // Output may arrive in pieces, so reading continues to the line break or until ten seconds
    // pass without data.
    while (!line.contains('\n') && xvfb.waitForReadyRead(10000))
        line += xvfb.readAllStandardOutput();
    line = line.trimmed();
    return line.isEmpty() ? QString() : QStringLiteral(":") + QString::fromLatin1(line);
}
