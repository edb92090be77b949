/*
 * Drives the CSV export, CSV import, PDF, clipboard and desktop calls of DataExchangeService and
 * checks the files they leave, either byte for byte or through the poppler tools. initTestCase()
 * moves HOME to a temporary folder before a standard path is looked up, and installs an opener
 * that records URLs in m_opened instead of launching a program. init() empties the Downloads
 * folder and that list before each test and data row, so a test sees just its own files. The size
 * tests also read the process's peak memory from /proc and leave that check out where the figure
 * is not available.
 */
#include "app/read_limits.h"
#include "services/exchange/data_exchange_service.h"

#include <QDate>
#include <QDateTime>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJSEngine>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

// Text that does not parse gives an empty array without an error, so a typo in a test literal
// shows up as a failed comparison, not as a parse message.
QJsonArray jsonArray(const char *json)
{
    return QJsonDocument::fromJson(json).array();
}

QJsonObject jsonObject(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

// A file that cannot be opened reads as empty, which makes a comparison with the expected bytes
// fail instead of stopping the program.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

#ifdef Q_OS_UNIX
// Limits the size of any file this process writes, as a full disk would.
class FileSizeLimit
{
public:
    // Lowers the soft limit alone. The hard limit stays as it was, so the destructor can raise the
    // soft one again without special rights.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write call returns an error that the service can report. This has to be in
        // place before the limit drops.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order: the limit goes back up while the signal is still ignored, so no
        // write in between can end the process.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_previousHandler);
    }

private:
    rlimit m_saved{};
    void (*m_previousHandler)(int) = nullptr;
};

#endif

} // namespace

class TestDataExchange : public QObject
{
    Q_OBJECT

private:
    // The folder and what is in it are deleted with this object; it stands in for the user's home
    // during the run.
    QTemporaryDir m_home;
    QString m_downloads;
    // URLs passed to the desktop opener, in the order of the calls; the tests compare the whole
    // list, so an extra opening is noticed too.
    QList<QUrl> m_opened;

    // Runs a poppler tool on a PDF and returns its standard output.
    static QString tool(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        // A program that is missing, runs over 30 seconds or exits with an error gives an empty
        // string, so the text checks of the callers fail on it.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // The text of a PDF with runs of white space folded to one blank.
    static QString pdfText(const QString &path)
    {
        // The "-" sends the text to standard output. Folding the white space lets an expected
        // phrase match even where the page layout broke it over two lines.
        return tool(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")})
            .simplified();
    }

    // Uses the same pattern as the time stamp in exported file names. The offset lets a test
    // occupy the names of the coming seconds as well.
    static QString stamp(int offsetSeconds = 0)
    {
        return QDateTime::currentDateTime().addSecs(offsetSeconds).toString(QStringLiteral("yyyyMMdd_hhmmss"));
    }

    // The process's peak resident memory in KiB (Linux), after resetting the
    // peak when `reset`; 0 where it cannot be read.
    static qint64 peakKb(bool reset)
    {
#if defined(__SANITIZE_ADDRESS__)
        // Under AddressSanitizer every allocation carries shadow memory and
        // redzones: a peak then says nothing about the program's own use.
        Q_UNUSED(reset)
        return 0;
#endif
        // Writing "5" to clear_refs resets the recorded peak to the memory in use now, so a later
        // reading shows what was needed since this call.
        if (reset) {
            QFile clear(QStringLiteral("/proc/self/clear_refs"));
            if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
                return 0;
        }
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        // A line such as "VmHWM:   20480 kB" loses its six-character label, is trimmed and split
        // at the blank, and yields 20480.
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong();
        }
        // The memory tests take 0 as "not measurable" and leave out their limit check.
        return 0;
    }

    // Also recreates the folder, so a test that removed Downloads does not affect the next one.
    void clearDownloads()
    {
        QDir(m_downloads).removeRecursively();
        QVERIFY(QDir().mkpath(m_downloads));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Qt derives the standard folders from the environment, so this must happen before the
        // first lookup. XDG_CONFIG_HOME is unset because a user-dirs file found through it could
        // name another Downloads folder.
        qputenv("HOME", m_home.path().toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        m_downloads = m_home.path() + QStringLiteral("/Downloads");
        QVERIFY(QDir().mkpath(m_downloads));
        // Stops the run at once if the redirection did not work; otherwise the tests would delete
        // and write files in the real Downloads folder.
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation), m_downloads);
        // The opener is shared by all service objects, so one installation covers the separate
        // service that each test creates. Returning true reports the URL as opened.
        DataExchangeService::setDesktopOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }

    void cleanupTestCase()
    {
        // The installed function captures this object and must not outlive it.
        DataExchangeService::setDesktopOpener({});
    }

    void init()
    {
        clearDownloads();
        m_opened.clear();
    }

    // ---------------------------------------------------------------- CSV out

    void exportExactBytes()
    {
        DataExchangeService svc;
        // Six columns in different shapes: key with title, a plain string used as both, a key
        // without a title, a title that is a number, an entry that is no column description, and a
        // title with quotes. The third, fourth and fifth get an empty title but keep their place
        // in the line.
        const QJsonArray headers = jsonArray(
            R"([ {"key": "name", "title": "Tên, đầy đủ"}, "Code", {"key": "n"}, {"key": "flag", "title": 7}, 42, {"key": "note", "title": "Ghi \u0022chú\u0022"} ])");
        // Two of the six entries are no objects and are skipped, hence the count of 4. Null,
        // arrays, objects and missing members become empty cells, so the record with "n": -3 comes
        // out as ",,-3,,,plain".
        const QJsonArray data = jsonArray(
            R"([ {"name": "a,b", "Code": "x\u0022y", "n": 2.75, "flag": true, "note": "line1\nline2"}, "not a record", {"name": "  padded  ", "Code": 100.4, "n": 0.1, "flag": false, "note": "cr\r\nlf"}, 17, {"name": null, "Code": [1, 2], "n": -3, "flag": {"a": 1}, "note": "plain"}, {"n": 12345678901234, "Code": -0.5, "note": ""} ])");
        QSignalSpy spy(&svc, &DataExchangeService::exportFinished);
        const QJsonObject r = svc.exportToCsv(QStringLiteral("Bytes"), headers, data);
        QVERIFY(r.value("success").toBool());
        QCOMPARE(r.value("count").toInt(), 4);

        // Cells are quoted when they hold a comma, a quote or a line break; outer blanks alone do
        // not cause quotes, as "  padded  " shows. Line breaks inside a cell stay as they are,
        // while records end in CR LF.
        const QByteArray expected = QByteArray("\xEF\xBB\xBF")
            + QStringLiteral("\"Tên, đầy đủ\",Code,,,,\"Ghi \"\"chú\"\"\"\r\n").toUtf8()
            + "\"a,b\",\"x\"\"y\",2.75,TRUE,,\"line1\nline2\"\r\n" + "  padded  ,100.4,0.1,FALSE,,\"cr\r\nlf\"\r\n"
            + ",,-3,,,plain\r\n" + ",-0.5,12345678901234,,,\r\n";
        QCOMPARE(readAll(r.value("filePath").toString()), expected);

        // The signal must be sent once and carry the same success flag, path, count and message as
        // the returned object, because a caller may rely on either.
        QCOMPARE(spy.count(), 1);
        const QList<QVariant> args = spy.takeFirst();
        QCOMPARE(args.at(0).toBool(), true);
        QCOMPARE(args.at(1).toString(), r.value("filePath").toString());
        QCOMPARE(args.at(2).toInt(), 4);
        QCOMPARE(args.at(3).toString(), r.value("message").toString());
        // A CSV export leaves the file unopened, unlike the PDF calls further down.
        QVERIFY(m_opened.isEmpty());
    }

    void exportWithoutColumnsOrRecords()
    {
        DataExchangeService svc;
        QJsonObject r = svc.exportToCsv(QStringLiteral("NoCols"), {}, jsonArray(R"([{"a": 1}, {"b": 2}])"));
        // Without columns the title line and both records are empty lines, which makes three line
        // ends after the byte-order mark.
        QCOMPARE(readAll(r.value("filePath").toString()), QByteArray("\xEF\xBB\xBF\r\n\r\n\r\n"));
        QCOMPARE(r.value("count").toInt(), 2);

        r = svc.exportToCsv(QStringLiteral("NoRows"), jsonArray(R"(["a", "b"])"), {});
        // The literal is split because a hex escape takes in every hex digit that follows: written
        // together, the "a" would become part of the last mark byte.
        QCOMPARE(readAll(r.value("filePath").toString()),
                 QByteArray("\xEF\xBB\xBF"
                            "a,b\r\n"));
        QCOMPARE(r.value("count").toInt(), 0);
    }

    void fileNames()
    {
        DataExchangeService svc;
        // Outer blanks are dropped and the inner one becomes an underscore; the eight and six
        // digits are the date and time of the export.
        QJsonObject r = svc.exportToCsv(QStringLiteral("  Khach Hang "), jsonArray(R"(["a"])"), {});
        QVERIFY(r.value("success").toBool());
        const QString name = r.value("fileName").toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^Vesk_Khach_Hang_\\d{8}_\\d{6}\\.csv$")).match(name).hasMatch(),
                 qPrintable(name));
        QCOMPARE(r.value("filePath").toString(), m_downloads + QLatin1Char('/') + name);
        QCOMPARE(r.value("message").toString(), QStringLiteral("Exported 0 records to %1").arg(name));

        // The template call goes through the same naming with "_Template" added, and writes the
        // sample rows below the titles.
        r = svc.generateTemplateCsv(QStringLiteral("KhachHang"), jsonArray(R"([{"key": "code", "title": "Mã KH"}])"),
                                    jsonArray(R"([{"code": "KH001"}])"));
        QVERIFY(r.value("fileName").toString().startsWith(QStringLiteral("Vesk_KhachHang_Template_")));
        QCOMPARE(readAll(r.value("filePath").toString()),
                 QByteArray("\xEF\xBB\xBF") + QStringLiteral("Mã KH\r\nKH001\r\n").toUtf8());
        QCOMPARE(r.value("count").toInt(), 1);

        // A path separator in a name never leads out of the Downloads folder.
        r = svc.exportToCsv(QStringLiteral("../../escape\\x"), jsonArray(R"(["a"])"), {});
        // Each separator, slash or backslash, turns into a hyphen, so the name becomes
        // "..-..-escape-x" and the dots no longer act as parent folders.
        QVERIFY(r.value("success").toBool());
        QCOMPARE(QFileInfo(r.value("filePath").toString()).absolutePath(), m_downloads);
        QVERIFY(r.value("fileName").toString().startsWith(QStringLiteral("Vesk_..-..-escape-x_")));

        // A voucher number from the backend names the PDF: whatever it holds,
        // the file stays in Downloads and has a name Windows accepts.
        r = svc.printCashVoucher(QJsonObject{{"voucherNo", QStringLiteral("..\\PT:01/\"a\"<b>|c?d*e\tf")}});
        // Characters that cannot stand in a file name become one hyphen each, without merging: the
        // quote, "<" and similar neighbours give the double hyphens in "01--a--b--c". The blank in
        // the voucher title disappears from the name.
        QVERIFY2(r.value("success").toBool(), qPrintable(r.value("message").toString()));
        const QString pdf = r.value("filePath").toString();
        QCOMPARE(QFileInfo(pdf).absolutePath(), m_downloads);
        QVERIFY2(QFileInfo(pdf).fileName().startsWith(QStringLiteral("Vesk_PHIẾUTHU_..-PT-01--a--b--c-d-e-f_")),
                 qPrintable(pdf));
    }

    // Exports within one second get "_2", "_3", ...; nothing is replaced,
    // not even a folder standing where the file would go.
    void sameSecondCollision()
    {
        DataExchangeService svc;
        const QJsonArray cols = jsonArray(R"(["a"])");
        // The clock may move on between here and the export, so the plain name is taken for the
        // current second and the two after it.
        for (int s = 0; s < 3; ++s) {
            QFile earlier(m_downloads + QStringLiteral("/Vesk_Same_%1.csv").arg(stamp(s)));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("earlier");
        }
        // Folders take the "_2" names, so an existence check that looked for files alone would
        // pick a name that cannot be written. The first free name is then "_3".
        QVERIFY(QDir(m_downloads).mkdir(QStringLiteral("Vesk_Same_%1_2.csv").arg(stamp(0))));
        QVERIFY(QDir(m_downloads).mkdir(QStringLiteral("Vesk_Same_%1_2.csv").arg(stamp(1))));

        const QJsonObject first = svc.exportToCsv(QStringLiteral("Same"), cols, jsonArray(R"([{"a": "1"}])"));
        // Within the same second this export moves on to a further number; in the next second it
        // starts over with another stamp. The test therefore requires different paths and not a
        // fixed suffix.
        const QJsonObject second = svc.exportToCsv(QStringLiteral("Same"), cols, jsonArray(R"([{"a": "2"}])"));
        QVERIFY(first.value("success").toBool());
        QVERIFY(second.value("success").toBool());
        QVERIFY2(first.value("fileName").toString().endsWith(QStringLiteral("_3.csv")),
                 qPrintable(first.value("fileName").toString()));
        QVERIFY(second.value("filePath") != first.value("filePath"));
        QVERIFY(readAll(first.value("filePath").toString()).endsWith("1\r\n"));
        QVERIFY(readAll(second.value("filePath").toString()).endsWith("2\r\n"));
        // Everything that was there before is untouched.
        int earlierFiles = 0;
        // Sorts the leftovers by kind: folders must be the "_2" ones made above, and files without
        // a number are those written as "earlier". The numbered exports match neither pattern and
        // are not counted.
        for (const QFileInfo &fi :
             QDir(m_downloads).entryInfoList({QStringLiteral("Vesk_Same_*")}, QDir::Files | QDir::Dirs)) {
            if (fi.isDir())
                QVERIFY(fi.fileName().endsWith(QStringLiteral("_2.csv")));
            else if (QRegularExpression(QStringLiteral("^Vesk_Same_\\d{8}_\\d{6}\\.csv$"))
                         .match(fi.fileName())
                         .hasMatch())
                earlierFiles += readAll(fi.filePath()) == "earlier" ? 1 : 0;
        }
        QCOMPARE(earlierFiles, 3);
    }

    // A fresh account may have no Downloads folder: it is made, and the file
    // goes there; where it cannot be made, the home folder takes the file.
    void missingDownloadsFolder()
    {
        DataExchangeService svc;
        // Undoes what init() prepared, so the export itself has to create the folder.
        QDir(m_downloads).removeRecursively();
        const QJsonObject r = svc.exportToCsv(QStringLiteral("Lost"), jsonArray(R"(["a"])"), {});
        QVERIFY2(r.value("success").toBool(), qPrintable(r.value("message").toString()));
        QCOMPARE(QFileInfo(r.value("filePath").toString()).absolutePath(), m_downloads);
        QVERIFY(QFileInfo(m_downloads).isDir());

#ifdef Q_OS_UNIX
        // Downloads and Documents cannot be made (a plain file stands in the
        // way): the home folder.
        QDir(m_downloads).removeRecursively();
        const QString documents = m_home.path() + QStringLiteral("/Documents");
        QDir(documents).removeRecursively();
        // A plain file at the path makes creating a folder of that name fail, even for a user with
        // full rights, which a permission change would not achieve.
        for (const QString &blocker : {m_downloads, documents}) {
            QFile f(blocker);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QJsonObject home = svc.exportToCsv(QStringLiteral("Home"), jsonArray(R"(["a"])"), {});
        // The blockers go before the checks, because a failing check returns at once and would
        // leave a file where init() has to create the Downloads folder.
        QFile::remove(m_downloads);
        QFile::remove(documents);
        QVERIFY2(home.value("success").toBool(), qPrintable(home.value("message").toString()));
        QCOMPARE(QFileInfo(home.value("filePath").toString()).absolutePath(), QDir::homePath());
        // This file lies outside Downloads, so init() would not clear it away.
        QFile::remove(home.value("filePath").toString());
#endif
    }

    // A file that opened but could not be written to the end is a failure,
    // and no half-written file is left behind.
    void writeErrorIsAFailure()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs a file size limit");
#else
        DataExchangeService svc;
        QJsonArray rows;
        // A row takes at least 29 bytes with its line end, so 2000 rows come to more than 58,000
        // bytes, far above the limit of 4096 set below.
        for (int i = 0; i < 2000; ++i)
            rows.append(QJsonObject{{"a", QStringLiteral("row number %1 with some text").arg(i)}});
        QJsonObject csv, pdf;
        {
            // The inner block ends the limit before the checks, so that the test's own log output
            // is not cut short.
            FileSizeLimit limit(4096);
            csv = svc.exportToCsv(QStringLiteral("Full"), jsonArray(R"(["a"])"), rows);
            QString html;
            for (int i = 0; i < 300; ++i)
                html += QStringLiteral("<p>Paragraph %1 of a long report</p>").arg(i);
            pdf = svc.exportHtmlToPdf(QStringLiteral("Full"), html);
        }
        QCOMPARE(csv.value("success").toBool(), false);
        QVERIFY(csv.value("message").toString().startsWith(QStringLiteral("Cannot write file at ")));
        QCOMPARE(pdf.value("success").toBool(), false);
        QCOMPARE(pdf.value("message").toString(), QStringLiteral("Failed to export PDF"));
        // A PDF that failed must not be handed to the desktop.
        QVERIFY(m_opened.isEmpty());
        // The list has to be empty: neither a shortened target file nor a temporary one may
        // remain.
        QCOMPARE(QDir(m_downloads).entryList(QDir::Files), QStringList());
#endif
    }

    // ----------------------------------------------------------------- CSV in

    void import_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QJsonArray>("rows");

        // The header sets the width: the short row gets an empty "b", and the third cell of the
        // long row is dropped.
        QTest::newRow("short and long rows")
            << QByteArray("a,b\n1\n1,2,3\n") << jsonArray(R"([{"a": "1", "b": ""}, {"a": "1", "b": "2"}])");
        // A line of commas is not blank; it gives a record of three empty cells.
        QTest::newRow("two commas under three headers")
            << QByteArray("a,b,c\r\n,,\r\n") << jsonArray(R"([{"a": "", "b": "", "c": ""}])");
        QTest::newRow("quoted comma") << QByteArray("a,b\r\n\"x, y\",z\r\n")
                                      << jsonArray(R"([{"a": "x, y", "b": "z"}])");
        QTest::newRow("doubled quotes") << QByteArray("a\r\n\"say \"\"hi\"\"\"\r\n")
                                        << jsonArray(R"([{"a": "say \u0022hi\u0022"}])");
        // The line breaks keep their own form, CR LF in the first cell and LF in the second, and
        // the record after them still starts at the right place.
        QTest::newRow("line breaks inside quotes")
            << QByteArray("a,b\r\n\"one\r\ntwo\",\"three\nfour\"\r\nnext,row\r\n")
            << jsonArray(R"([{"a": "one\r\ntwo", "b": "three\nfour"}, {"a": "next", "b": "row"}])");
        QTest::newRow("blank and white-space lines")
            << QByteArray("a\r\n\r\n   \r\n\t\nv\r\n\r\n") << jsonArray(R"([{"a": "v"}])");
        // Blanks around the quotes are removed, those inside are content: x loses its blanks and "
        // y  " keeps them.
        QTest::newRow("trimming outside quotes only")
            << QByteArray("  a , b \r\n  x  ,  \"  y  \"  \r\n") << jsonArray(R"([{"a": "x", "b": "  y  "}])");
        QTest::newRow("quoted header with comma")
            << QByteArray("\"x, y\",z\n1,2\n") << jsonArray(R"([{"x, y": "1", "z": "2"}])");
        QTest::newRow("duplicate header, later wins") << QByteArray("a,a\n1,2\n") << jsonArray(R"([{"a": "2"}])");
        // The title line alone is a successful import of no records, in contrast to an empty file,
        // which is a failure.
        QTest::newRow("header only") << QByteArray("\xEF\xBB\xBF"
                                                   "a,b\r\n")
                                     << QJsonArray();
        QTest::newRow("byte-order mark and no final line end") << QByteArray("\xEF\xBB\xBF"
                                                                             "Code,Name\r\nK1,An")
                                                               << jsonArray(R"([{"Code": "K1", "Name": "An"}])");
        QTest::newRow("numbers stay text")
            << QByteArray("n,b\n2.75,TRUE\n") << jsonArray(R"([{"n": "2.75", "b": "TRUE"}])");
        // The pair of quotes is what separates a record with an empty cell from a blank line,
        // which is skipped. The export of a single column depends on this.
        QTest::newRow("quoted empty cell is a record") << QByteArray("a\n\"\"\n") << jsonArray(R"([{"a": ""}])");
        // The open quote takes in commas and line ends up to the end of the file, so everything
        // lands in "a" and "b" is empty.
        QTest::newRow("unclosed quote runs to the end")
            << QByteArray("a,b\n\"open,1\n2\n") << jsonArray(R"([{"a": "open,1\n2\n", "b": ""}])");
        // A quote opens a quoted cell at its start only; here it follows the 5 and is kept as an
        // ordinary character.
        QTest::newRow("stray quote inside a bare cell")
            << QByteArray("a,b\n5\" pipe,x\n") << jsonArray(R"([{"a": "5\u0022 pipe", "b": "x"}])");
        // These bytes are not valid UTF-8, so the reader has to fall back to the Vietnamese code
        // page, where FF, FE, C3 and 80 stand for ÿ, ₫, Ă and €.
        QTest::newRow("not UTF-8: Windows-1258")
            << QByteArray("a,b\n\xff\xfe\xc3,\x80ok\n")
            << QJsonArray{QJsonObject{{"a", QStringLiteral("ÿ₫Ă")}, {"b", QStringLiteral("€ok")}}};
        QByteArray utf16("\xFF\xFE");
        const QString u16 = QStringLiteral("Tên\r\nĐức\r\n");
        // Copies the characters as they lie in memory, two bytes each; the FF FE mark in front
        // describes little-endian order.
        utf16.append(reinterpret_cast<const char *>(u16.utf16()), u16.size() * 2);
        QTest::newRow("UTF-16 with byte-order mark")
            << utf16 << QJsonArray{QJsonObject{{QStringLiteral("Tên"), QStringLiteral("Đức")}}};
    }

    void import()
    {
        QFETCH(QByteArray, content);
        QFETCH(QJsonArray, rows);
        const QString path = m_home.path() + QStringLiteral("/in.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        // Closing writes out the buffered data; without it the import could read an incomplete
        // file.
        f.close();

        DataExchangeService svc;
        QSignalSpy spy(&svc, &DataExchangeService::importFinished);
        const QJsonObject r = svc.importCsv(path);
        QVERIFY(r.value("success").toBool());
        QCOMPARE(r.value("rows").toArray(), rows);
        QCOMPARE(r.value("count").toInt(), rows.size());
        QCOMPARE(r.value("message").toString(), QStringLiteral("Imported %1 records successfully.").arg(rows.size()));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(0).at(1).toInt(), rows.size());
        // The signal carries the records themselves, so a listener needs no access to the returned
        // object.
        QCOMPARE(spy.at(0).at(2).value<QJsonArray>(), rows);
    }

    void importFailures_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        const QString empty = QStringLiteral("CSV file is empty.");
        const QString cannot = QStringLiteral("Cannot open CSV file for reading.");
        QTest::newRow("empty file") << "e.csv" << QByteArray("") << empty;
        // The mark is no content: what is left is a blank first line, which counts as an empty
        // file.
        QTest::newRow("only byte-order mark") << "e.csv" << QByteArray("\xEF\xBB\xBF\r\n") << empty;
        // The first line has to hold the titles. Blank lines are skipped among the data, but not
        // in front of the header.
        QTest::newRow("blank first line") << "e.csv" << QByteArray("  \r\na,b\r\n1,2\r\n") << empty;
        // An empty file name makes the test use a path that does not exist, and "." makes it use
        // the Downloads folder.
        QTest::newRow("missing file") << "" << QByteArray() << cannot;
        QTest::newRow("a folder") << "." << QByteArray() << cannot;
        const QString unreadable =
            QStringLiteral("CSV file is not text in UTF-8 or Windows-1258: nothing can be imported.");
        // Both bytes are invalid as UTF-8 and have no character in Windows-1258, so neither
        // reading works.
        QTest::newRow("undefined in Windows-1258")
            << "bad.csv" << QByteArray("code,name\r\nA,\x81\x8D\r\n") << unreadable;
        // The length is given because a literal without it would end at the first zero byte: 11
        // bytes of title line, 3 of text, 2 zeros and the line end make 18.
        QTest::newRow("binary zeros") << "bad.csv" << QByteArray("code,name\r\nA,B\0\0\r\n", 18) << unreadable;
        // A NUL, whatever the file is written in.
        const QString withNul = QStringLiteral("code,name\r\nA,B") + QChar(0) + QStringLiteral("C\r\n");
        // Zero bytes are normal in these encodings, where a Latin letter contains at least one, so
        // the refusal has to look at decoded characters and not at raw bytes.
        for (const auto &[label, encoding] :
             {std::pair("UTF-16 LE", QStringConverter::Utf16LE), std::pair("UTF-16 BE", QStringConverter::Utf16BE),
              std::pair("UTF-32 LE", QStringConverter::Utf32LE), std::pair("UTF-32 BE", QStringConverter::Utf32BE)}) {
            QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
            QTest::newRow(qPrintable(QStringLiteral("NUL in ") + QLatin1String(label)))
                << "bad.csv" << QByteArray(encoder.encode(withNul)) << unreadable;
        }
        // Counted by hand as above: 3 bytes of mark, 11 of title line, "A,B", the zero, "C" and
        // the line end make 21.
        QTest::newRow("NUL in UTF-8 with a mark") << "bad.csv"
                                                  << QByteArray("\xEF\xBB\xBF"
                                                                "code,name\r\nA,B\0C\r\n",
                                                                21)
                                                  << unreadable;
        // The two accented bytes are not valid UTF-8, so this row takes the code page path and
        // must meet the same refusal there.
        QTest::newRow("NUL in Windows-1258")
            << "bad.csv" << QByteArray("code,name\r\nA,\xD0\xF4ng\0\r\n", 20) << unreadable;
    }

    void importFailures()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QString path = m_home.path() + QStringLiteral("/missing.csv");
        if (file == QLatin1String("."))
            path = m_downloads;
        else if (!file.isEmpty()) {
            path = m_home.path() + QLatin1Char('/') + file;
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // The file object ends with this block, which writes the bytes out before the import
            // opens the path.
            f.write(content);
        }
        DataExchangeService svc;
        QSignalSpy spy(&svc, &DataExchangeService::importFinished);
        const QJsonObject r = svc.importCsv(path);
        QCOMPARE(r.value("success").toBool(), false);
        QCOMPARE(r.value("message").toString(), message);
        // A failed result has no "rows" member at all, whereas the signal has a fixed set of
        // arguments and sends 0 and an empty array in their place.
        QVERIFY(!r.contains("rows"));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toBool(), false);
        QCOMPARE(spy.at(0).at(1).toInt(), 0);
        QCOMPARE(spy.at(0).at(2).value<QJsonArray>(), QJsonArray());
        QCOMPARE(spy.at(0).at(3).toString(), message);
    }

    void exportThenImport()
    {
        // Each text puts a different demand on the quoting: separators, quotes, both kinds of line
        // break, outer blanks, an empty value, and cells made of nothing but quotes or commas.
        const QStringList texts = {
            QStringLiteral("plain"),
            QStringLiteral("a,b"),
            QStringLiteral("say \"hi\""),
            QStringLiteral("line1\nline2"),
            QStringLiteral("crlf\r\ninside"),
            QStringLiteral("  padded  "),
            QStringLiteral(""),
            QStringLiteral("\"\""),
            QStringLiteral(",,,"),
            QStringLiteral("Đường Nguyễn Văn Linh"),
            QStringLiteral("\"quoted, with comma\"\n"),
            QStringLiteral("tab\tinside"),
        };
        QJsonArray data;
        // The amounts run 0, 1.5, 3 and so on, which covers whole numbers and fractions; they are
        // compared as text because an import does not turn cells into numbers.
        for (int i = 0; i < texts.size(); ++i)
            data.append(QJsonObject{{"id", QString::number(i)}, {"text", texts.at(i)}, {"amount", 1.5 * i}});
        const QJsonArray headers = jsonArray(
            R"([{"key": "id", "title": "Mã, số"}, {"key": "text", "title": "Nội \u0022dung\u0022"}, {"key": "amount", "title": "Số tiền"}])");
        DataExchangeService svc;
        const QJsonObject out = svc.exportToCsv(QStringLiteral("RoundTrip"), headers, data);
        const QJsonObject in = svc.importCsv(out.value("filePath").toString());
        QCOMPARE(in.value("count").toInt(), texts.size());
        const QJsonArray rows = in.value("rows").toArray();
        for (int i = 0; i < texts.size(); ++i) {
            const QJsonObject row = rows.at(i).toObject();
            // QJsonObject returns its keys sorted, so this list stands in sorted order, which here
            // happens to match the column order.
            QCOMPARE(
                row.keys(),
                (QStringList{QStringLiteral("Mã, số"), QStringLiteral("Nội \"dung\""), QStringLiteral("Số tiền")}));
            QCOMPARE(row.value(QStringLiteral("Mã, số")).toString(), QString::number(i));
            // Blanks at the ends are written bare, and a bare cell is read trimmed.
            const QString expected = texts.at(i).startsWith(QLatin1Char(' ')) ? texts.at(i).trimmed() : texts.at(i);
            QCOMPARE(row.value(QStringLiteral("Nội \"dung\"")).toString(), expected);
            QCOMPARE(row.value(QStringLiteral("Số tiền")).toString(), QString::number(1.5 * i));
        }
    }

    // One column: an empty value still reads back as its own record.
    void oneColumnRoundTrip()
    {
        QJsonArray data;
        // With a single column an empty value would make an empty line, and the import skips
        // those. The export has to write such a cell so that the line is not blank, or two of
        // these records would be lost.
        for (const char *text : {"a", "", "b", ""})
            data.append(QJsonObject{{"v", QString::fromLatin1(text)}});
        // Exported like an empty string, so it also has to come back as a record; that is the
        // fifth one.
        data.append(QJsonObject{}); // the member missing altogether
        DataExchangeService svc;
        const QJsonObject out = svc.exportToCsv(QStringLiteral("OneColumn"), jsonArray(R"(["v"])"), data);
        QCOMPARE(out.value("count").toInt(), 5);
        const QJsonObject in = svc.importCsv(out.value("filePath").toString());
        QCOMPARE(in.value("count").toInt(), 5);
        QStringList back;
        for (const QJsonValue &row : in.value("rows").toArray())
            back << row.toObject().value("v").toString();
        QCOMPARE(back, (QStringList{"a", "", "b", "", ""}));
    }

    // Random cells (a fixed seed) go out through the export and come back
    // through the import, as the file is written and as the same text in
    // UTF-16 and UTF-32: every cell reads back as it was, or without the
    // outer blanks a bare cell loses. (No NUL among them: a file holding one
    // is refused.)
    void exportImportRoundTripOverRandomCells()
    {
        // The fixed seed produces the same cells on every run, so a reported difference can be
        // reproduced by running the test again.
        QRandomGenerator rng(440044);
        // The pieces are those that a reader or writer could mishandle: separators, quotes, line
        // breaks, a loose accent, a byte-order mark in mid-text, unusual blanks, control
        // characters and a character that takes two UTF-16 units. Joined at random they also form
        // combinations that nobody would list by hand.
        static const char16_t *const pieces[] = {
            u"a",      u"Z",      u"7",      u" ",      u"  ",         u"\t",     u",",    u"\"",
            u"\"\"",   u"\n",     u"\r",     u"\r\n",   u"Đường",      u"Nguyễn", u"ạ",    u"\u0301",
            u"\uFEFF", u"\u00A0", u"\u3000", u"\u2028", u"\U0001F69A", u"\uFFFE", u"\x01", u"\x1F",
            u"\x7F",   u"'",      u";",      u"=1+1",   u"\\",
        };
        const auto cell = [&rng]() {
            QString text;
            // Gives 0 to 5 pieces, so empty cells occur as well.
            const int n = int(rng.bounded(6));
            for (int i = 0; i < n; ++i)
                text += QString::fromUtf16(pieces[rng.bounded(int(std::size(pieces)))]);
            // The import composes separate accents, so the text is composed before sending;
            // otherwise a correct result would count as a difference.
            return text.normalized(QString::NormalizationForm_C);
        };
        // The check does not know whether the export quoted a cell. A quoted one keeps its outer
        // blanks and a bare one loses them, so both outcomes are accepted.
        const auto sameBut = [](const QString &back, const QString &sent) {
            return back == sent || back == sent.trimmed();
        };
        // Differences are collected and reported together at the end, which shows whether a fault
        // affects one encoding or all of them.
        QStringList differences;
        DataExchangeService svc;
        for (int round = 0; round < 60; ++round) {
            const int columns = 1 + int(rng.bounded(4));
            QJsonArray headers;
            QStringList titles;
            for (int c = 0; c < columns; ++c) {
                // The "k0|", "k1|" prefix keeps titles distinct and not empty. Two equal titles
                // would fall together in a record, where the later column wins.
                titles << QStringLiteral("k%1|").arg(c) + cell();
                headers.append(QJsonObject{{"key", QStringLiteral("c%1").arg(c)}, {"title", titles.last()}});
            }
            QJsonArray data;
            QList<QStringList> sent;
            const int rows = 1 + int(rng.bounded(12));
            for (int r = 0; r < rows; ++r) {
                QJsonObject record;
                QStringList cells;
                for (int c = 0; c < columns; ++c) {
                    cells << cell();
                    record.insert(QStringLiteral("c%1").arg(c), cells.last());
                }
                data.append(record);
                sent << cells;
            }
            const QJsonObject out = svc.exportToCsv(QStringLiteral("RoundTrip"), headers, data);
            QVERIFY(out.value("success").toBool());
            const QString path = out.value("filePath").toString();
            const QByteArray file = readAll(path);
            QVERIFY(file.startsWith("\xEF\xBB\xBF"));
            // The text after the file's mark, kept whole (a title may begin
            // with a mark of its own).
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
            // Steps over the three mark bytes checked above; the encoders below put a mark of
            // their own in front.
            const QString text = utf8.decode(QByteArrayView(file).sliced(3));
            const QList<QStringConverter::Encoding> encodings{QStringConverter::Utf8, QStringConverter::Utf16LE,
                                                              QStringConverter::Utf16BE, QStringConverter::Utf32LE,
                                                              QStringConverter::Utf32BE};
            // UTF-8 reads the exported file itself; the other four write the same text to a second
            // file and read that.
            for (const QStringConverter::Encoding encoding : encodings) {
                QString readPath = path;
                if (encoding != QStringConverter::Utf8) {
                    readPath = m_home.path() + QStringLiteral("/wide.csv");
                    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
                    // The file object ends with this block, so its data is on disk when
                    // importCsv() opens the path.
                    QFile wide(readPath);
                    QVERIFY(wide.open(QIODevice::WriteOnly | QIODevice::Truncate));
                    wide.write(encoder.encode(text));
                }
                const QJsonObject in = svc.importCsv(readPath);
                const QString where = QStringLiteral("round %1, %2: ").arg(round).arg(int(encoding));
                QVERIFY2(in.value("success").toBool(), qPrintable(where + in.value("message").toString()));
                const QJsonArray back = in.value("rows").toArray();
                // With a wrong number of records the cells can no longer be paired up, so the
                // difference in count is noted and the comparison skipped.
                if (back.size() != rows) {
                    differences << where + QStringLiteral("%1 rows of %2").arg(back.size()).arg(rows);
                    continue;
                }
                for (int r = 0; r < rows; ++r) {
                    const QJsonObject row = back.at(r).toObject();
                    const QStringList keys = row.keys();
                    for (int c = 0; c < columns; ++c) {
                        // The title the row is keyed by, as it came back.
                        QString key;
                        // The keys come back sorted and may have lost blanks at the end, so the
                        // column is searched by title and not by position. The prefix ensures that
                        // one key at most fits.
                        for (const QString &k : keys) {
                            if (sameBut(k, titles.at(c)))
                                key = k;
                        }
                        if (key.isNull()) {
                            differences << where + QStringLiteral("title ") + titles.at(c).toHtmlEscaped();
                            continue;
                        }
                        const QString got = row.value(key).toString();
                        if (!sameBut(got, sent.at(r).at(c))) {
                            // Printed as hex bytes because many of the pieces are invisible or
                            // would break the line in the log.
                            differences << where + QStringLiteral("[%1][%2] ").arg(r).arg(c)
                                    + QString::fromLatin1(sent.at(r).at(c).toUtf8().toHex(' ')) + QStringLiteral(" -> ")
                                    + QString::fromLatin1(got.toUtf8().toHex(' '));
                        }
                    }
                }
            }
        }
        // Five examples are enough to find the cause; the count in front tells how widespread it
        // is.
        QVERIFY2(differences.isEmpty(),
                 qPrintable(QString::number(differences.size()) + QStringLiteral(" differences, first: ")
                            + differences.mid(0, 5).join(QStringLiteral("; "))));
    }

    // A file just at the import limit is read; one byte more, or an endless
    // file, is refused with a message and never held whole.
    void importSizeLimit_data()
    {
        QTest::addColumn<qint64>("size"); // -1: the endless /dev/zero
        QTest::addColumn<bool>("success");
        QTest::newRow("at the limit") << vesk::limits::kMaxImportFileBytes << true;
        QTest::newRow("one byte over") << vesk::limits::kMaxImportFileBytes + 1 << false;
        // The endless case is left out on systems without this device file.
        if (QFileInfo::exists(QStringLiteral("/dev/zero")))
            QTest::newRow("endless") << qint64(-1) << false;
    }

    void importSizeLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, success);
        QString path = QStringLiteral("/dev/zero");
        if (size >= 0) {
            path = m_home.path() + QStringLiteral("/big.csv");
            // A title line, then lines of 1,000 bytes each, the last padded.
            QByteArray content = "name\r\n";
            // With 998 characters the cell stays just within the length allowed for a field, so
            // this test meets the file limit alone.
            const QByteArray line = QByteArray(998, 'x') + "\r\n";
            // Adds whole lines as long as one fits. The rest, under 1,000 bytes, is filled with
            // "y" in the next step, so the file gets exactly the wanted size.
            while (content.size() + line.size() <= size)
                content += line;
            content += QByteArray(size - content.size(), 'y');
            QCOMPARE(qint64(content.size()), size);
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(content), size);
        }
        DataExchangeService svc;
        const QJsonObject r = svc.importCsv(path);
        QCOMPARE(r.value("success").toBool(), success);
        if (success) {
            // About 8 MB in lines of 1,000 bytes give somewhat more than 8,000 records; a lower
            // count would mean that the end of the file was not read.
            QVERIFY(r.value("count").toInt() > 8000);
        } else if (size < 0) {
            // The device is refused for its kind before its size matters, hence a different
            // message from the one for a large file.
            QCOMPARE(r.value("message").toString(),
                     QStringLiteral("Cannot open CSV file for reading: not a regular file."));
        } else {
            QCOMPARE(r.value("message").toString(),
                     QStringLiteral("CSV file is too large: at most 8 MB can be imported."));
        }
    }

    // What office PCs write: UTF-8 with or without a byte-order mark, and the
    // Vietnamese Windows code page, whose accents may be separate marks.
    void importEncodings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("encoding");
        // The name holds a comma, so the rows quote it, and letters with two accents, which show
        // whether separate marks are put together correctly.
        const QString name = QStringLiteral("Nguyễn Văn Ơn, Công ty Đông Á – Hồ");
        QTest::newRow("UTF-8 without byte-order mark") << QByteArray("name\r\n\"") + name.toUtf8() + "\"\r\n"
                                                       << name << "UTF-8";
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBFname\r\n\"") + name.toUtf8() + "\"\r\n"
                                                    << name << "UTF-8";
        // Accents written as separate marks are composed whatever the encoding.
        const QString decomposed = name.normalized(QString::NormalizationForm_D);
        QTest::newRow("UTF-8, separate marks") << QByteArray("name\r\n\"") + decomposed.toUtf8() + "\"\r\n"
                                               << name << "UTF-8";
        {
            const QString text = QStringLiteral("name\r\n\"") + decomposed + QStringLiteral("\"\r\n");
            QByteArray utf16("\xFF\xFE", 2);
            // Writes the low byte first by hand, which matches the FF FE mark on a machine of
            // either byte order.
            for (const QChar c : text) {
                utf16 += char(c.unicode() & 0xFF);
                utf16 += char(c.unicode() >> 8);
            }
            QTest::newRow("UTF-16, separate marks") << utf16 << name << "UTF-16";
        }
        // ễ as ê and a combining tilde, ồ as ô and a combining grave.
        QTest::newRow("Windows-1258") << QByteArray(
            "name\r\n\"Nguy\xEA\xDEn V\xE3n \xD5n, C\xF4ng ty \xD0\xF4ng \xC1 \x96 H\xF4\xCC\"\r\n")
                                      << name << "Windows-1258";
    }

    void importEncodings()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, name);
        QFETCH(QString, encoding);
        const QString path = m_home.path() + QStringLiteral("/enc.csv");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
        f.close();
        DataExchangeService svc;
        const QJsonObject r = svc.importCsv(path);
        QVERIFY2(r.value("success").toBool(), qPrintable(r.value("message").toString()));
        QCOMPARE(r.value("encoding").toString(), encoding);
        const QString got = r.value("rows").toArray().at(0).toObject().value("name").toString();
        QCOMPARE(got, name);
        // States the rule apart from the expected value: imported text is in composed form, so it
        // can be compared with text from other sources.
        QCOMPARE(got, got.normalized(QString::NormalizationForm_C));

        // openCsv() reads the same file into an object that hands out records one at a time. It
        // must find the same encoding and text as importCsv(), and is used by property and method
        // name, as a view would.
        QObject *file = svc.openCsv(path);
        QCOMPARE(file->property("encoding").toString(), encoding);
        QCOMPARE(file->property("rowCount").toInt(), 1);
        QJsonObject row;
        QMetaObject::invokeMethod(file, "row", Q_RETURN_ARG(QJsonObject, row), Q_ARG(int, 0));
        QCOMPARE(row.value("name").toString(), name);
        // The object is the test's to delete.
        delete file;
    }

    // Not a regular file: refused before it is opened, so a FIFO nobody
    // writes to cannot block the program.
    void importNotARegularFile()
    {
#ifdef Q_OS_UNIX
        const QString fifo = m_home.path() + QStringLiteral("/pipe.csv");
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {fifo}), 0);
        DataExchangeService svc;
        const QJsonObject r = svc.importCsv(fifo);
        // The "error" member is a fixed code that a caller can test, independent of the wording in
        // "message".
        QCOMPARE(r.value("error").toString(), QStringLiteral("not_regular_file"));
        QFile::remove(fifo);
#else
        QSKIP("FIFOs are a Unix matter");
#endif
    }

    // Many tiny rows under the size limit are refused by the row limit
    // before they become records; the largest file allowed (the size limit,
    // rows up to the row limit) stays within idle memory + 4x its size.
    void importRowLimitAndMemory_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("error");
        // The -1 is a sign for importRowLimitAndMemory() to fill the file with the shortest rows
        // instead of a given number.
        QTest::newRow("tiny rows just under 8 MiB") << -1 << "too_many_rows";
        QTest::newRow("rows at the limit, file at the size limit") << vesk::limits::kMaxImportRows << "";
        QTest::newRow("one row over the limit") << vesk::limits::kMaxImportRows + 1 << "too_many_rows";
    }

    void importRowLimitAndMemory()
    {
        QFETCH(int, rows);
        QFETCH(QString, error);
        const qint64 limit = vesk::limits::kMaxImportFileBytes;
        QByteArray content = "code,name,phone\r\n";
        if (rows < 0) {
            // A row is 6 bytes long; the loop stops while the file is still below the size limit,
            // so the refusal can come from the row count alone.
            while (content.size() + 6 < limit)
                content += "1,2,3\n";
        } else {
            // Rows of equal width that fill the file to the size limit.
            const int width = int((limit - content.size()) / rows) - 2;
            for (int i = 0; i < rows; ++i) {
                // The digits of the number are taken off the filler to keep the rows equal: "K12,"
                // has 4 bytes, the filler width - 8, and ",09" with the line end 5, which makes
                // width + 1 for each row.
                QByteArray line = "K" + QByteArray::number(i) + ",";
                line += QByteArray(width - line.size() - 4, 'x') + ",09\r\n";
                content += line;
            }
            QVERIFY(content.size() <= limit);
            // A row falls short of its share of the file by less than 2 bytes, so the total must
            // lie within 4 bytes per row of the limit. This guards the claim that the file is
            // nearly as large as allowed.
            QVERIFY(content.size() > limit - rows * 4);
        }
        const QString path = m_home.path() + QStringLiteral("/many.csv");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(content);
        }
        const qint64 size = content.size();
        // Frees the test's own copy before the idle figure is taken; the size was saved first
        // because the limit check needs it.
        content = QByteArray();

        DataExchangeService svc;
        // Resets the peak directly before the call, and the second reading follows directly after
        // it, so that the difference belongs to openCsv().
        const qint64 idle = peakKb(true);
        QObject *file = svc.openCsv(path);
        const qint64 peak = peakKb(false);
        QCOMPARE(file->property("error").toString(), error);
        if (error.isEmpty())
            QCOMPARE(file->property("rowCount").toInt(), rows);
        delete file;
        if (idle > 0) {
            qInfo("file %lld KiB: peak %lld KiB over idle", size / 1024, peak - idle);
            // The size is in bytes and the peak in KiB: a file of 8,388,608 bytes may add less
            // than 32,768 KiB.
            QVERIFY2(peak - idle < 4 * size / 1024, qPrintable(QString::number(peak - idle)));
        }
    }

    // Files that would grow many times over as text: one quoted field of
    // line breaks or doubled quotes, one huge name, a line of commas. Each
    // reads within idle memory + 4x its size; a field over the bound is cut
    // and its row marked (the import refuses it), a header of more columns
    // than allowed refuses the file, a row's cells past the header's are
    // not kept.
    void importExpandingFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("overLong"); // column of row 0's long field, -1
        // The 64 bytes left free make room for the title line and line ends that some rows add on
        // top, so that each file stays within the size limit.
        const qsizetype size = vesk::limits::kMaxImportFileBytes - 64;
        const QByteArray head = "code,name\r\nK1,\"";
        // The 3 bytes taken off are the closing quote and the line end.
        QTest::newRow("8 M line breaks in one field") << head + QByteArray(size - head.size() - 3, '\n') + "\"\r\n"
                                                      << "" << 1;
        // Dividing and multiplying by 2 makes the number of quotes even. They then pair up as
        // literal quotes, and the last one closes the field; an odd number would leave it open.
        QTest::newRow("4 M doubled quotes in one field")
            << head + QByteArray((size - head.size() - 3) / 2 * 2, '"') + "\"\r\n"
            << "" << 1;
        QTest::newRow("an 8 M-character name") << QByteArray("code,name\r\nK1,") + QByteArray(size - 20, 'x') + "\r\n"
                                               << "" << 1;
        // This row and the next lie on either side of the bound: 1000 characters are kept
        // unmarked, 1001 are marked as too long.
        QTest::newRow("a field of 1000 characters") << QByteArray("code,name\r\nK1,") + QByteArray(1000, 'x') + "\r\n"
                                                    << "" << -1;
        QTest::newRow("a field of 1001 characters") << QByteArray("code,name\r\nK1,") + QByteArray(1001, 'x') + "\r\n"
                                                    << "" << 1;
        // The title line has two columns, so the empty cells after "A" are dropped and no field
        // counts as too long.
        QTest::newRow("a data line of 8 M commas")
            << QByteArray("code,name\r\nK1,A") + QByteArray(size - 20, ',') + "\r\n"
            << "" << -1;
        // Here the commas stand in the title line, where each one would be a column; the file is
        // refused and not cut.
        QTest::newRow("a header line of 8 M commas") << QByteArray("code") + QByteArray(size, ',') + "\r\nK1\r\n"
                                                     << "too_many_columns" << -1;
    }

    void importExpandingFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, error);
        QFETCH(int, overLong);
        const QString path = m_home.path() + QStringLiteral("/expanding.csv");
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(content), content.size());
        }
        const qint64 size = content.size();
        QVERIFY(size <= vesk::limits::kMaxImportFileBytes);
        content = QByteArray();

        DataExchangeService svc;
        const qint64 idle = peakKb(true);
        QObject *file = svc.openCsv(path);
        const qint64 peak = peakKb(false);
        QCOMPARE(file->property("error").toString(), error);
        if (error.isEmpty()) {
            QCOMPARE(file->property("rowCount").toInt(), 1);
            // Starts at a value that no row expects, so a call that did not take place cannot pass
            // for the answer -1.
            int column = -2;
            QMetaObject::invokeMethod(file, "overLongColumn", Q_RETURN_ARG(int, column), Q_ARG(int, 0));
            QCOMPARE(column, overLong);
            QJsonObject row;
            QMetaObject::invokeMethod(file, "row", Q_RETURN_ARG(QJsonObject, row), Q_ARG(int, 0));
            QCOMPARE(row.value("code").toString(), QStringLiteral("K1"));
            const qsizetype kept = row.value("name").toString().size();
            // A cut field keeps one character more than allowed. Its length alone thus tells it
            // apart from a field of exactly the permitted size, which the next comparison uses.
            QVERIFY(kept <= vesk::limits::kMaxImportFieldChars + 1);
            QCOMPARE(kept > vesk::limits::kMaxImportFieldChars, overLong == 1);
            // The record has the two columns of the header, however many cells the line held.
            QCOMPARE(row.size(), 2);
        }
        delete file;
        // For files of about a thousand bytes, four times the size is less than the normal
        // variation in memory use, so the figure is checked for the large ones only.
        if (idle > 0 && size > 1024 * 1024) {
            qInfo("file %lld KiB: peak %lld KiB over idle", size / 1024, peak - idle);
            QVERIFY2(peak - idle < 4 * size / 1024, qPrintable(QString::number(peak - idle)));
        }
    }

    // Views pass JavaScript arrays and objects and read the result object.
    void fromJavaScript()
    {
        DataExchangeService svc;
        QJSEngine engine;
        // The service lives on the stack, so the engine must not take ownership and delete it. It
        // is also declared before the engine and therefore outlives it.
        QJSEngine::setObjectOwnership(&svc, QJSEngine::CppOwnership);
        engine.globalObject().setProperty(QStringLiteral("dataExchangeService"), engine.newQObject(&svc));
        const QJSValue out = engine.evaluate(QStringLiteral(
            "dataExchangeService.exportToCsv('DonHang_VanDon', [{key: 'orderNo', title: 'Số lệnh'}, 'amount'],"
            "                                [{orderNo: 'A-1', amount: 1500000}, {orderNo: 'A-2', amount: 2.75}])"));
        QVERIFY2(out.property("success").toBool(), qPrintable(out.toString()));
        QCOMPARE(out.property("count").toInt(), 2);
        // The whole number must appear as 1500000, without an exponent or decimals, although
        // JavaScript has a single number type.
        QCOMPARE(readAll(out.property("filePath").toString()),
                 QByteArray("\xEF\xBB\xBF") + QStringLiteral("Số lệnh,amount\r\nA-1,1500000\r\nA-2,2.75\r\n").toUtf8());

        // Passed as a variable and not pasted into the script, so characters in the path need no
        // escaping.
        engine.globalObject().setProperty(QStringLiteral("path"), out.property("filePath"));
        const QJSValue in = engine.evaluate(QStringLiteral("dataExchangeService.importCsv(path)"));
        QCOMPARE(in.property("rows").property(1).property(QStringLiteral("Số lệnh")).toString(), QStringLiteral("A-2"));

        const QJSValue pdf = engine.evaluate(QStringLiteral(
            "dataExchangeService.printCashVoucher({voucherNo: 'PC-1', type: 'PAYMENT', amount: 250000})"));
        QVERIFY(pdf.property("success").toBool());
        QVERIFY(pdf.property("filePath").toString().contains(QStringLiteral("Vesk_PHIẾUCHI_PC-1_")));
    }

    // ------------------------------------------------ clipboard and desktop

    void clipboard()
    {
        DataExchangeService svc;
        // Has to be announced before the call, with the exact text; the test fails if the message
        // does not come.
        QTest::ignoreMessage(QtDebugMsg, "[Clipboard] Copied 3 characters to system clipboard.");
        svc.copyToClipboard(QStringLiteral("abc"));
        QCOMPARE(svc.getFromClipboard(), QStringLiteral("abc"));
        // Reading the clipboard directly shows that the text reached the system and was not merely
        // remembered by the service.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
    }

    void openWithDesktop()
    {
        DataExchangeService svc;
        // An empty path, a missing file and a folder are refused by openFile(), and an empty path
        // by openFolder(); none of them may reach the opener, as the empty list confirms.
        QVERIFY(!svc.openFile(QString()));
        QVERIFY(!svc.openFile(m_downloads + QStringLiteral("/none.pdf")));
        QVERIFY(!svc.openFile(m_downloads));
        QVERIFY(!svc.openFolder(QString()));
        QVERIFY(m_opened.isEmpty());

        const QString file = m_downloads + QStringLiteral("/x.txt");
        QFile(file).open(QIODevice::WriteOnly);
        QVERIFY(svc.openFile(file));
        // Given a file, openFolder() opens the folder that holds it.
        QVERIFY(svc.openFolder(file));
        // Neither the file nor its folder exists here. The path is still taken as a file path, and
        // its parent is passed on without a check that it is there.
        QVERIFY(svc.openFolder(m_downloads + QStringLiteral("/missing/y.txt")));
        QVERIFY(svc.openFolder(m_home.path()));
        QCOMPARE(m_opened,
                 (QList<QUrl>{QUrl::fromLocalFile(file), QUrl::fromLocalFile(m_downloads),
                              QUrl::fromLocalFile(m_downloads + QStringLiteral("/missing")),
                              QUrl::fromLocalFile(m_home.path())}));

        // A folder given relative to the working directory is handed over
        // as an absolute path: the desktop cannot resolve a relative URL.
        m_opened.clear();
        const QString previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_home.path()));
        QVERIFY(svc.openFolder(QStringLiteral("Downloads")));
        // The file does not exist, so the path is resolved to its parent; both calls must lead to
        // the same absolute folder.
        QVERIFY(svc.openFolder(QStringLiteral("Downloads/z.txt")));
        // Set back before the comparison, because a failure there would leave the following tests
        // in the wrong directory.
        QDir::setCurrent(previousDir);
        QCOMPARE(m_opened, (QList<QUrl>{QUrl::fromLocalFile(m_downloads), QUrl::fromLocalFile(m_downloads)}));

        // Headless, with no opener installed, nothing is launched.
        DataExchangeService::setDesktopOpener({});
        // Checked first: on a platform with a real desktop the next call could start a program.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("offscreen"));
        QVERIFY(!svc.openFile(file));
        // The tests that follow count on m_opened again, and init() does not reinstall the opener.
        DataExchangeService::setDesktopOpener([this](const QUrl &url) {
            m_opened << url;
            return true;
        });
    }

    // ------------------------------------------------------------------ PDF

    void voucher_data()
    {
        // Each row gives a record, the start of the file name it leads to, and phrases that must
        // or must not appear in the text of the PDF.
        QTest::addColumn<QJsonObject>("record");
        QTest::addColumn<QString>("titlePrefix");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        const QString todayText = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // Shows the fallback of each field: an empty record is still a complete receipt with
        // today's date, an amount of 0 and a dotted line to write on, but without an accounting
        // entry.
        QTest::newRow("empty record") << QJsonObject() << QStringLiteral("PHIẾUTHU_PT-XXXXXX")
                                      << QStringList{QStringLiteral("PHIẾU THU"),
                                                     QStringLiteral("Mẫu số 01 - TT"),
                                                     QStringLiteral("Số: PT-XXXXXX"),
                                                     QStringLiteral("Ngày lập chứng từ: ") + todayText,
                                                     QStringLiteral("Đối tác giao dịch"),
                                                     QStringLiteral("0 (VND)"),
                                                     QStringLiteral("Lý do thu chi"),
                                                     QStringLiteral("CÔNG TY TNHH VESK VARORAVUD"),
                                                     QStringLiteral("Mã số thuế: 0312345678"),
                                                     QStringLiteral("(Ban hành theo TT số 200/2014/TT-BTC)"),
                                                     QStringLiteral("GIÁM ĐỐC"),
                                                     QStringLiteral("THỦ QUỸ"),
                                                     QStringLiteral("(Ký, đóng dấu)"),
                                                     QString(100, QLatin1Char('.'))}
                                      << QStringList{QStringLiteral("Hạch toán")};
        QTest::newRow("receipt in lower case, two lines") << jsonObject(
            R"({"voucherNo": "PT/2024/001", "type": "receipt", "date": "2024-03-05", "partnerCode": "KH01", "partner": "Công ty <b>A</b> & B", "amount": 1500000, "currencyCode": "USD", "desc": "Thu cước <i>tháng</i> 3", "accountingLines": [ {"debitCode": "1111", "debitName": "Tiền mặt", "creditCode": "131", "creditName": "Phải thu", "amount": "1,000,000"}, {"debitCode": "1121", "debitName": "Ngân hàng", "creditCode": "3331", "creditName": "VAT", "amount": 2.5}, "junk"]})")
                                                          << QStringLiteral("PHIẾUTHU_PT-2024-001")
                                                          << QStringList{QStringLiteral("PHIẾU THU"),
                                                                         QStringLiteral(
                                                                             "Ngày lập chứng từ: 2024-03-05"),
                                                                         QStringLiteral("[KH01] Công ty <b>A</b> & B"),
                                                                         QStringLiteral("1500000 (USD)"),
                                                                         QStringLiteral("Thu cước <i>tháng</i> 3"),
                                                                         QStringLiteral(
                                                                             "Hạch toán 1: Nợ 1111 (Tiền mặt) / Có 131 "
                                                                             "(Phải thu) — 1,000,000"),
                                                                         QStringLiteral("Hạch toán 2: Nợ 1121 (Ngân "
                                                                                        "hàng) / Có 3331 (VAT) — 2.5"),
                                                                         QStringLiteral(
                                                                             "Hạch toán 3: Nợ () / Có () Kèm theo")}
                                                          << QStringList{QStringLiteral("Hạch toán TK")};
        // Without accountingLines the single account codes are used, and the missing debit side
        // leaves empty brackets. The "[" must not appear because there is no partner code to put
        // in it.
        QTest::newRow("payment") << jsonObject(
            R"({"voucherNo": "PC-7", "type": "PAYMENT", "typeName": "Phiếu Chi", "partner": "Tài xế", "creditAccountCode": "1111", "amount": "250,000"})")
                                 << QStringLiteral("PHIẾUCHI_PC-7")
                                 << QStringList{QStringLiteral("PHIẾU CHI"), QStringLiteral("Mẫu số 02 - TT"),
                                                QStringLiteral("250,000 (VND)"),
                                                QStringLiteral("Hạch toán TK: Nợ () / Có 1111 ()")}
                                 << QStringList{QStringLiteral("PHIẾU THU"), QStringLiteral("[")};
        // When both are present, the two accounting lines replace the entry built from the single
        // account codes, so "Hạch toán TK" must be absent. The second line has an empty amount and
        // is checked up to its accounts.
        QTest::newRow("two-line payment as the cash view prints it") << jsonObject(
            R"({"voucherNo": "PC-20261125-101500", "type": "PAYMENT", "typeName": "Phiếu Chi", "date": "2026-11-25", "partnerCode": "HOAPHAT", "partner": "Công ty Cổ phần Tập đoàn Hòa Phát", "amount": "1,000", "currencyCode": "VND", "desc": "Chi phí cầu đường", "debitAccountCode": "64279", "debitAccountName": "Chi phí khác bằng tiền", "creditAccountCode": "11111", "creditAccountName": "Tiền mặt VND tại quỹ", "accountingLines": [{"debitCode": "64279", "debitName": "Chi phí khác bằng tiền", "creditCode": "11111", "creditName": "Tiền mặt VND tại quỹ", "amount": "600"}, {"debitCode": "6427", "debitName": "Chi phí dịch vụ mua ngoài", "creditCode": "11111", "creditName": "Tiền mặt VND tại quỹ", "amount": ""}]})")
                                                                     << QStringLiteral("PHIẾUCHI_PC-20261125-101500")
                                                                     << QStringList{QStringLiteral("PHIẾU CHI"),
                                                                                    QStringLiteral(
                                                                                        "Số: PC-20261125-101500"),
                                                                                    QStringLiteral("Ngày lập chứng từ: "
                                                                                                   "2026-11-25"),
                                                                                    QStringLiteral(
                                                                                        "[HOAPHAT] Công ty Cổ phần Tập "
                                                                                        "đoàn Hòa Phát"),
                                                                                    QStringLiteral("1,000 (VND)"),
                                                                                    QStringLiteral("Chi phí cầu đường"),
                                                                                    QStringLiteral(
                                                                                        "Hạch toán 1: Nợ 64279 (Chi "
                                                                                        "phí khác bằng tiền) / Có "
                                                                                        "11111 (Tiền mặt VND tại quỹ) "
                                                                                        "— 600"),
                                                                                    QStringLiteral(
                                                                                        "Hạch toán 2: Nợ 6427 (Chi phí "
                                                                                        "dịch vụ mua ngoài) / Có 11111 "
                                                                                        "(Tiền mặt VND tại quỹ)")}
                                                                     << QStringList{QStringLiteral("PHIẾU THU"),
                                                                                    QStringLiteral("Hạch toán 3"),
                                                                                    QStringLiteral("Hạch toán TK")};
        // The type name takes precedence over the type: it contains THU, so a receipt is printed
        // although the type says payment. An amount that is true counts as 0, and a null partner
        // gets the default text.
        QTest::newRow("type name with THU")
            << jsonObject(R"({"type": "PAYMENT", "typeName": "PHIẾU THU KHÁC", "amount": true, "partner": null})")
            << QStringLiteral("PHIẾUTHU_PT-XXXXXX")
            << QStringList{QStringLiteral("PHIẾU THU"), QStringLiteral("0 (VND)"), QStringLiteral("Đối tác giao dịch")}
            << QStringList{QStringLiteral("PHIẾU CHI")};
    }

    void voucher()
    {
        QFETCH(QJsonObject, record);
        QFETCH(QString, titlePrefix);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");

        DataExchangeService svc;
        const QJsonObject r = svc.printCashVoucher(record);
        QVERIFY2(r.value("success").toBool(), qPrintable(r.value("message").toString()));
        const QString path = r.value("filePath").toString();
        QCOMPARE(r.value("message").toString(), QStringLiteral("PDF exported to %1").arg(path));
        const QString name = QFileInfo(path).fileName();
        // The prefix becomes part of a pattern, so it is escaped to have its characters matched
        // literally.
        QVERIFY2(QRegularExpression(
                     QStringLiteral("^Vesk_%1_\\d{8}_\\d{6}\\.pdf$").arg(QRegularExpression::escape(titlePrefix)))
                     .match(name)
                     .hasMatch(),
                 qPrintable(name));
        QCOMPARE(QFileInfo(path).absolutePath(), m_downloads);
        // A finished PDF is opened exactly once; the list was emptied by init() for this data row.
        QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(path)});

        const QString info = tool(QStringLiteral("pdfinfo"), {path});
        QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
        // The voucher has to fit on one page, including the row with two accounting lines and long
        // names.
        QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
        const QString text = pdfText(path);
        // The whole extracted text is printed on a failure, as the phrase alone would not show
        // what stands in its place.
        for (const QString &s : present)
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n-- in --\n") + text));
        for (const QString &s : absent)
            QVERIFY2(!text.contains(s), qPrintable(s));
    }

    void workOrder()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        DataExchangeService svc;
        // The values contain angle brackets, an ampersand and an apostrophe, which have to be
        // escaped to come out of the HTML layout unchanged.
        const QJsonObject r = svc.printWorkOrder(jsonObject(
            R"({ "orderNo": "ORD 2024/15", "customerName": "Tân Cảng <Sài Gòn>", "origin": "Cát Lái", "destination": "Bình Dương", "cargoDescription": "Container 40'", "plateNumber": "51C-123.45", "driverName": "Trần Văn Bình", "totalSellingAmount": 4500000, "notes": "Giao trước 17h & gọi trước"})"));
        QVERIFY(r.value("success").toBool());
        const QString path = r.value("filePath").toString();
        // In the file name the blank becomes an underscore and the slash a hyphen; the printed
        // order number below keeps both.
        QVERIFY2(QFileInfo(path).fileName().startsWith(QStringLiteral("Vesk_PhieuLenh_ORD_2024-15_")),
                 qPrintable(path));
        QVERIFY(tool(QStringLiteral("pdfinfo"), {path}).contains(QStringLiteral("(A4)")));
        const QString text = pdfText(path);
        const QString todayText = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        // The record has no phone number, so the driver's name is followed by empty brackets; the
        // amount is printed as the plain number.
        for (const QString &s :
             {QStringLiteral("CÔNG TY TNHH VẬN TẢI & VARORAVUD VESK"),
              QStringLiteral("Địa chỉ: Số 12 Đường Nguyễn Văn Linh, Quận 7, TP. Hồ Chí Minh | Hotline: 028 3771 2025 | "
                             "Email: info@veskvaroravud.example"),
              QStringLiteral("PHIẾU LỆNH ĐIỀU ĐỘNG VẬN TẢI"),
              QStringLiteral("Số lệnh: ORD 2024/15 | Ngày lập: ") + todayText,
              QStringLiteral("Khách hàng: Tân Cảng <Sài Gòn>"), QStringLiteral("Loại hàng hóa: Container 40'"),
              QStringLiteral("Lộ trình nhận: Cát Lái"), QStringLiteral("Lộ trình giao: Bình Dương"),
              QStringLiteral("Xe tải đảm nhận: 51C-123.45"), QStringLiteral("Tài xế lái xe: Trần Văn Bình ()"),
              QStringLiteral("Tổng cước vận tải: 4500000"),
              QStringLiteral("Ghi chú vận hành: Giao trước 17h & gọi trước"),
              QStringLiteral("HƯỚNG DẪN TÀI XẾ & ĐIỀU VẬN"),
              QStringLiteral("kiểm tra niêm phong kẹp chì trước khi lăn bánh."), QStringLiteral("NGƯỜI LẬP LỆNH"),
              QStringLiteral("TÀI XẾ NHẬN LỆNH"), QStringLiteral("ĐIỀU PHỐI VẬN TẢI"),
              QStringLiteral("ĐẠI DIỆN KHÁCH HÀNG"), QStringLiteral("(Ký, xác nhận)")})
            QVERIFY2(text.contains(s), qPrintable(s + QStringLiteral("\n-- in --\n") + text));

        // A null counts as missing and gets the default note. The phone number is used even
        // without a driver, so it stands behind the text for "not assigned".
        const QJsonObject defaults =
            svc.printWorkOrder(QJsonObject{{"driverPhone", "0909"}, {"notes", QJsonValue::Null}});
        const QString d = pdfText(defaults.value("filePath").toString());
        for (const QString &s :
             {QStringLiteral("Số lệnh: ORD-XXXXXX | Ngày lập: ") + todayText,
              QStringLiteral("Khách hàng: Khách hàng đối tác"), QStringLiteral("Chưa phân công (0909)"),
              QStringLiteral("Chưa điều xe"), QStringLiteral("Tổng cước vận tải: 0 ₫"),
              QStringLiteral("Không có ghi chú"), QStringLiteral("Hàng hóa tổng hợp")})
            QVERIFY2(d.contains(s), qPrintable(s + QStringLiteral("\n-- in --\n") + d));
    }

    // A document renders the caller's HTML but never loads a file or
    // anything remote: only the program's own resources.
    void htmlResources()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty())
            QSKIP("pdfimages is not installed");
        const QString localPng = m_home.path() + QStringLiteral("/local.png");
        // The program's own logo is copied to disk, so the file is a picture known to load. If it
        // is absent from the PDF, the reason is the refusal and not a bad image.
        QVERIFY(QFile::copy(QStringLiteral(":/VeskVaroravudERP/resources/logo.png"), localPng));
        DataExchangeService svc;
        auto imageCount = [&](const QString &html) {
            const QJsonObject r = svc.exportHtmlToPdf(QStringLiteral("Img"), html);
            if (!r.value("success").toBool())
                return -1;
            // One "image" line per picture (an alpha channel adds an "smask");
            // a refused picture may stand as a blank pixel, which is no image.
            const QString list =
                tool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), r.value("filePath").toString()});
            int images = 0;
            // Picks the width and height from the lines whose type column reads "image"; lines for
            // an alpha channel do not match.
            const QRegularExpression line(QStringLiteral("^\\s*\\d+\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)"),
                                          QRegularExpression::MultilineOption);
            for (auto it = line.globalMatch(list); it.hasNext();) {
                const auto m = it.next();
                // A picture counts when at least one side is longer than one pixel, which leaves
                // out the blank placeholder.
                images += m.captured(1).toInt() > 1 || m.captured(2).toInt() > 1 ? 1 : 0;
            }
            return images;
        };
        // The same resource is requested in its two notations, as a qrc URL and as a path starting
        // with a colon; both have to load.
        QCOMPARE(imageCount(QStringLiteral("<p>logo</p><img src=\"qrc:/VeskVaroravudERP/resources/logo.png\">")), 1);
        QCOMPARE(imageCount(QStringLiteral("<img src=\":/VeskVaroravudERP/resources/logo.png\">")), 1);
        // Names the file once as an absolute path and once as a file URL, and expects neither to
        // be loaded.
        QCOMPARE(imageCount(QStringLiteral("<img src=\"%1\"><img src=\"%2\">")
                                .arg(localPng, QUrl::fromLocalFile(localPng).toString())),
                 0);
        const QString previousDir = QDir::currentPath();
        // With the home folder as working directory the relative name does point to the copied
        // logo, so a loader that fell back to the disk would find it.
        QDir::setCurrent(m_home.path());
        const int relative =
            imageCount(QStringLiteral("<img src=\"local.png\"><img src=\"http://127.0.0.1:9/x.png\">"));
        QDir::setCurrent(previousDir);
        QCOMPARE(relative, 0);
        // One opening for each of the four exports above, including those whose pictures were
        // refused: a missing picture does not make the document fail.
        QCOMPARE(m_opened.size(), 4);
    }

    void longHtmlFlowsOverPages()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
            QSKIP("pdfinfo is not installed");
        QString html = QStringLiteral("<h1>BaoCao</h1>");
        for (int i = 0; i < 200; ++i)
            html += QStringLiteral("<p style=\"font-size: 13px;\">Dòng %1</p>").arg(i);
        DataExchangeService svc;
        const QJsonObject r = svc.exportHtmlToPdf(QStringLiteral(" Bao Cao/Tai Chinh "), html);
        QVERIFY(r.value("success").toBool());
        const QString path = r.value("filePath").toString();
        // The outer blanks are dropped, the inner ones become underscores and the slash a hyphen.
        QVERIFY(QFileInfo(path).fileName().startsWith(QStringLiteral("Vesk_Bao_Cao-Tai_Chinh_")));
        // With a page range pdfinfo prints the size of every page in it, so the number of "(A4)"
        // entries can be compared with the page count. The 99 lies well above the most pages
        // accepted here.
        const QString info =
            tool(QStringLiteral("pdfinfo"),
                 {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("99"), path});
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        // A range and not a fixed number, because line heights depend on the fonts installed.
        QVERIFY2(pages >= 3 && pages <= 8, qPrintable(info));
        QCOMPARE(info.count(QStringLiteral("(A4)")), pages);
        // Text in CSS pixels stays readable: every paragraph is on a page.
        const QString text = pdfText(path);
        // The blank after the 1 matters: without it "Dòng 10" would match as well.
        QVERIFY(text.contains(QStringLiteral("Dòng 0 Dòng 1 ")));
        QVERIFY(text.contains(QStringLiteral("Dòng 199")));
    }
};

// Creates an application object with GUI support, which the clipboard and the page layout need;
// the cache test gets by without one.
QTEST_MAIN(TestDataExchange)
#include "tst_dataexchange.moc"
