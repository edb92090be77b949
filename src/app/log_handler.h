#pragma once

#include <QtGlobal>
#include <QString>

// The one message handler of the process: every line goes to standard error
// and is appended to "app_debug.log" in the working directory.
void customLogHandler(QtMsgType type, const QMessageLogContext &context, const QString &msg);

namespace vesk {
// Level word written into the log file for a message type.
const char *logLevelWord(QtMsgType type);
} // namespace vesk
