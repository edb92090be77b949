/*
 * Runs the backend as a console program: options are parsed, the backend is configured and
 * started, then the event loop serves requests until the application quits. A failed start ends
 * with exit code 1 before the loop is entered.
 */
#include "demo_backend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local demo backend of Vesk Varoravud ERP"));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1."), QStringLiteral("port"),
                                  QStringLiteral("3001"));
    QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed JSON file."), QStringLiteral("file"));
    QCommandLineOption wholeOption(QStringLiteral("whole-lists"),
                                   QStringLiteral("Answer every list whole, whatever limit it asks."));
    parser.addOption(portOption);
    parser.addOption(seedOption);
    parser.addOption(wholeOption);
    parser.process(app);

    // Declared after app, so it is destroyed first, while the application object its sockets rely
    // on still exists.
    DemoBackend backend;
    backend.setWholeLists(parser.isSet(wholeOption));
    if (!backend.start(quint16(parser.value(portOption).toUInt()), parser.value(seedOption))) {
        std::fprintf(stderr, "demo backend: cannot start on 127.0.0.1:%s (port in use, or seed file unreadable)\n",
                     qPrintable(parser.value(portOption)));
        return 1;
    }
    // The address comes from the backend, not the option, since port 0 lets the system choose.
    std::fprintf(stderr, "demo backend: %s\n", qPrintable(backend.baseUrl()));
    return app.exec();
}
