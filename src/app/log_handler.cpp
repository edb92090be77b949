#include "app/log_handler.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace vesk {
const char *logLevelWord(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "DEBUG";
    case QtInfoMsg:
        return "INFO";
    case QtWarningMsg:
        return "WARNING";
    case QtCriticalMsg:
        return "CRITICAL";
    case QtFatalMsg:
        return "FATAL";
    }
    return "DEBUG";
}
} // namespace vesk

void customLogHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg)
{
    Q_UNUSED(context);
    // Standard error first, so a line is never lost to a log file that cannot
    // be opened.
    const QByteArray stamp = QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz")).toLocal8Bit();
    const QByteArray text = msg.toLocal8Bit();
    std::fprintf(stderr, "[%s] %s\n", stamp.constData(), text.constData());
    std::fflush(stderr);

    // Opened per message and closed again: no line is buffered in the process
    // when it ends abruptly.
    QFile file(QStringLiteral("app_debug.log"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    out << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")) << " ["
        << vesk::logLevelWord(type) << "] " << msg << '\n';
    out.flush();
}
