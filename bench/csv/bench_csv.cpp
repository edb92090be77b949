// Exports rows of ten columns to CSV and imports them back, printing the
// time and throughput of each step for growing row counts, so that both the
// absolute figure (10,000 rows) and the growth with the row count show.
#include "services/exchange/data_exchange_service.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// The texts are picked to exercise CSV quoting: the route holds a comma, the driver double quotes,
// and every tenth row's notes a line break, so a reader that split on line breaks alone would
// count too many rows. Values follow from i alone, so each run gets the same data; i = 1234 gives
// truck "51C-434.34" (100 + 334, then 34).
QJsonArray makeRows(int count)
{
    QJsonArray rows;
    for (int i = 0; i < count; ++i) {
        rows.append(QJsonObject{
            {"orderNo", QStringLiteral("ORD-%1").arg(i, 6, 10, QLatin1Char('0'))},
            {"customer", QStringLiteral("Công ty TNHH Vận tải số %1").arg(i % 97)},
            {"route", QStringLiteral("Cát Lái, TP.HCM -> Bình Dương")},
            {"container", QStringLiteral("TGHU%1").arg(1000000 + i)},
            {"truck", QStringLiteral("51C-%1.%2").arg(100 + i % 900).arg(i % 100, 2, 10, QLatin1Char('0'))},
            {"driver", QStringLiteral("Nguyễn Văn \"Tài\" %1").arg(i % 50)},
            {"amount", 1250000.5 + i},
            {"vat", 0.1},
            {"paid", (i % 3) == 0},
            {"notes", i % 10 == 0 ? QStringLiteral("Giao trước 17h\nGọi trước 30 phút") : QString()},
        });
    }
    return rows;
}

// The keys repeat the member names makeRows gives each record, so the two lists have to change
// together.
QJsonArray columns()
{
    QJsonArray cols;
    for (const char *key :
         {"orderNo", "customer", "route", "container", "truck", "driver", "amount", "vat", "paid", "notes"})
        cols.append(QJsonObject{{"key", key}, {"title", QString::fromLatin1(key).toUpper()}});
    return cols;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir home;
    // Set before the application and the service exist, so that paths taken from HOME fall in the
    // temporary folder. XDG_CONFIG_HOME would take precedence over HOME/.config, hence it is
    // unset.
    qputenv("HOME", home.path().toUtf8());
    qunsetenv("XDG_CONFIG_HOME");
    QDir(home.path()).mkpath(QStringLiteral("Downloads"));
    // QGuiApplication picks its platform plugin when constructed, so this default has to come
    // first; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    DataExchangeService svc;
    const QJsonArray cols = columns();
    std::printf("%8s %12s %10s %12s %10s %10s\n", "rows", "export ms", "MB/s", "import ms", "MB/s", "MB");
    // Each size doubles the one before: a step with linear cost doubles its ms and holds its MB/s
    // level.
    for (int n : {2500, 5000, 10000, 20000, 40000}) {
        const QJsonArray rows = makeRows(n);
        // The best of three runs is kept, since interruptions only add time; 1e9 ms is merely a
        // start that any real run beats.
        double bestExport = 1e9, bestImport = 1e9;
        qint64 bytes = 0;
        for (int rep = 0; rep < 3; ++rep) {
            QElapsedTimer t;
            t.start();
            const QJsonObject out = svc.exportToCsv(QStringLiteral("Bench"), cols, rows);
            bestExport = std::min(bestExport, t.nsecsElapsed() / 1e6);
            const QString path = out.value("filePath").toString();
            bytes = QFileInfo(path).size();

            t.restart();
            const QJsonObject in = svc.importCsv(path);
            bestImport = std::min(bestImport, t.nsecsElapsed() / 1e6);
            // Only the number of rows is compared, not their contents. A reply without "count"
            // reads as 0 and so ends the benchmark too.
            if (in.value("count").toInt() != n) {
                std::fprintf(stderr, "round trip lost rows: %d of %d\n", in.value("count").toInt(), n);
                return 1;
            }
            QFile::remove(path);
        }
        // Decimal megabytes over seconds: 2,000,000 bytes in 40 ms is 2 / 0.04 = 50 MB/s.
        const double mb = bytes / 1e6;
        std::printf("%8d %12.1f %10.1f %12.1f %10.1f %10.2f\n", n, bestExport, mb / (bestExport / 1e3), bestImport,
                    mb / (bestImport / 1e3), mb);
    }
    return 0;
}
