// Drafts: typing not yet stored, kept per user in the cache file, sealed,
// offered back into a form, gone once stored or discarded, and kept through
// a kill -9 of the process at any moment.
#include "models/form_session.h"
#include "storage/draft_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <iostream>

namespace {

const QString kKey = QStringLiteral("customers/form");

// The kill loop's child: types into a form, one character at a time, and
// prints each text once the store says its draft is on disk.
int typeUntilKilled(const QString &path)
{
    DraftStore store(path);
    store.setOwner(QStringLiteral("u-1"));
    FormSession form;
    form.setDraftDelay(0);
    form.setDraftKey(kKey);
    form.show({{QStringLiteral("id"), QStringLiteral("c1")}}, {{QStringLiteral("name"), QString()}});
    const QString run = qEnvironmentVariable("VESK_DRAFT_RUN") + QLatin1Char(':');
    QString text = run;
    for (int n = 0;; ++n) {
        text += QChar(u'a' + n % 26);
        QSignalSpy written(&store, &DraftStore::written);
        form.setField(QStringLiteral("name"), text);
        if (!written.wait(5000))
            return 2;
        std::cout << text.size() << std::endl;
    }
}

} // namespace

class DraftsTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_path;

    QString dbPath() const { return m_path; }

    static QVariantMap customer()
    {
        return {{QStringLiteral("id"), QStringLiteral("c1")}, {QStringLiteral("name"), QStringLiteral("Sóng Thần")}};
    }
    static QVariantMap fieldsOf(const QString &name, const QString &phone = QString())
    {
        return {{QStringLiteral("name"), name}, {QStringLiteral("phone"), phone}};
    }

    static void keepDrafts(FormSession &form, int delayMs)
    {
        form.setDraftDelay(delayMs);
        form.setDraftKey(kKey);
    }

    // Types into a form and waits until its draft is on disk.
    static void typeAndKeep(DraftStore &store, FormSession &form, const QVariantMap &values)
    {
        QSignalSpy written(&store, &DraftStore::written);
        form.setFields(values);
        QVERIFY(written.wait(3000));
    }

private slots:
    void init()
    {
        m_path = m_dir.filePath(QStringLiteral("cache-%1.sqlite").arg(QRandomGenerator::global()->generate()));
    }

    // What a draft brings back, per kind of form: a stored record typed
    // over, a new one, a field never kept (a password).
    void draftComesBackAsTyped_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::addColumn<QStringList>("skip");
        QTest::newRow("stored record") << false << QStringList();
        QTest::newRow("new record") << true << QStringList();
        QTest::newRow("password never kept") << true << QStringList{QStringLiteral("password")};
    }
    void draftComesBackAsTyped()
    {
        QFETCH(bool, isNew);
        QFETCH(QStringList, skip);
        DraftStore store(dbPath());
        store.setOwner(QStringLiteral("u-1"));
        {
            FormSession form;
            keepDrafts(form, 10);
            form.setDraftSkip(skip);
            if (isNew)
                form.startNew(fieldsOf(QString()));
            else
                form.show(customer(), fieldsOf(QStringLiteral("Sóng Thần")));
            typeAndKeep(store, form,
                        {{QStringLiteral("name"), QStringLiteral("Sóng Thần 2")},
                         {QStringLiteral("phone"), QStringLiteral("0938 221 447")},
                         {QStringLiteral("password"), QStringLiteral("secret-typed")}});
        }
        QCOMPARE(store.views(), QStringList{QStringLiteral("customers")});

        FormSession again;
        again.setDraftKey(kKey);
        again.setDraftSkip(skip);
        QVERIFY(again.restoreDraft());
        QCOMPARE(again.isNew(), isNew);
        QCOMPARE(again.recordId(), isNew ? QString() : QStringLiteral("c1"));
        QCOMPARE(again.value(QStringLiteral("name")).toString(), QStringLiteral("Sóng Thần 2"));
        QCOMPARE(again.value(QStringLiteral("phone")).toString(), QStringLiteral("0938 221 447"));
        QCOMPARE(again.value(QStringLiteral("password")).toString(),
                 skip.isEmpty() ? QStringLiteral("secret-typed") : QString());
        QVERIFY(again.dirty());
        QVERIFY(!again.draftAt().isEmpty());

        // Nothing typed is on disk in the clear, under any user's name.
        store.flush();
        QFile file(dbPath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray raw = file.readAll();
        QVERIFY(!raw.contains("0938 221 447"));
        QVERIFY(!raw.contains("secret-typed"));
        QVERIFY(!raw.contains("u-1"));
    }

    // Another user of the machine sees nothing; a row moved to another
    // owner is nobody's; the owner's own row still reads.
    void onlyItsOwnerSeesIt()
    {
        DraftStore store(dbPath());
        store.setOwner(QStringLiteral("u-1"));
        {
            FormSession form;
            keepDrafts(form, 0);
            form.show(customer(), fieldsOf(QStringLiteral("Sóng Thần")));
            typeAndKeep(store, form, fieldsOf(QStringLiteral("typed by u-1")));
        }
        store.setOwner(QStringLiteral("u-2"));
        QVERIFY(store.views().isEmpty());
        QVERIFY(store.take(kKey).isEmpty());
        FormSession other;
        other.setDraftKey(kKey);
        QVERIFY(!other.restoreDraft());

        // Copy u-1's sealed row under u-2's tag: it names u-1 inside.
        {
            FormSession form;
            form.setDraftDelay(0);
            form.setDraftKey(QStringLiteral("fares/form"));
            form.startNew(fieldsOf(QString()));
            typeAndKeep(store, form, fieldsOf(QStringLiteral("typed by u-2")));
        }
        store.flush();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tamper"));
            db.setDatabaseName(dbPath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("UPDATE form_drafts SET owner = (SELECT owner FROM form_drafts WHERE key = "
                                          "'fares/form') WHERE key = 'customers/form'")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tamper"));
        QVERIFY(store.take(kKey).isEmpty());
        QCOMPARE(store.views(), QStringList{QStringLiteral("fares")});
        store.setOwner(QString());
        QVERIFY(store.views().isEmpty());
    }

    // The sign-in ends (a 401, a rights change) a moment after the last
    // key: that typing is still its owner's draft.
    void signInEndingKeepsTheLastKeys()
    {
        DraftStore store(dbPath());
        store.setOwner(QStringLiteral("u-1"));
        FormSession form;
        keepDrafts(form, 60000);
        form.show(customer(), fieldsOf(QStringLiteral("Sóng Thần")));
        form.setField(QStringLiteral("name"), QStringLiteral("typed just now"));
        store.setOwner(QString());
        store.setOwner(QStringLiteral("u-1"));
        QCOMPARE(store.take(kKey).value(QStringLiteral("fields")).toMap().value(QStringLiteral("name")).toString(),
                 QStringLiteral("typed just now"));
    }

    // A draft goes when its save is stored, when it is discarded, when the
    // user types the record back to what it was, and all of an owner's go
    // at once; a refused save (a 401) keeps it.
    void draftGoesWhenStoredOrDiscarded_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("kept");
        QTest::newRow("save stored") << "stored" << false;
        QTest::newRow("save refused 401") << "refused" << true;
        QTest::newRow("discarded") << "discard" << false;
        QTest::newRow("typed back") << "typedBack" << false;
        QTest::newRow("all removed") << "removeAll" << false;
    }
    void draftGoesWhenStoredOrDiscarded()
    {
        QFETCH(QString, ending);
        QFETCH(bool, kept);
        DraftStore store(dbPath());
        store.setOwner(QStringLiteral("u-1"));
        {
            FormSession form;
            keepDrafts(form, 0);
            int ticket = 0;
            form.setRoad([&ticket](int t, const QString &, const QVariantMap &) {
                ticket = t;
                return true;
            });
            form.show(customer(), fieldsOf(QStringLiteral("Sóng Thần")));
            typeAndKeep(store, form, fieldsOf(QStringLiteral("Sóng Thần 2")));
            if (ending == QLatin1String("stored") || ending == QLatin1String("refused")) {
                QCOMPARE(form.save(), QStringLiteral("sent"));
                if (ending == QLatin1String("stored"))
                    form.answer(ticket, true, customer());
                else
                    form.answer(ticket, false, {}, QStringLiteral("Phiên đăng nhập đã hết hạn"), 401);
            } else if (ending == QLatin1String("discard")) {
                form.discardDraft();
                QCOMPARE(form.value(QStringLiteral("name")).toString(), QStringLiteral("Sóng Thần"));
            } else if (ending == QLatin1String("typedBack")) {
                form.setField(QStringLiteral("name"), QStringLiteral("Sóng Thần"));
            } else {
                store.removeAll();
            }
            QCOMPARE(form.dirty(), kept || ending == QLatin1String("removeAll"));
        }
        // The form went with its typing unsaved; only a kept draft returns.
        QCOMPARE(store.take(kKey).isEmpty(), !kept);
    }

    // Typing during a create: the draft then belongs to the record created.
    void draftFollowsTheRecordCreated()
    {
        DraftStore store(dbPath());
        store.setOwner(QStringLiteral("u-1"));
        FormSession form;
        keepDrafts(form, 0);
        int ticket = 0;
        form.setRoad([&ticket](int t, const QString &, const QVariantMap &) {
            ticket = t;
            return true;
        });
        form.startNew(fieldsOf(QString()));
        typeAndKeep(store, form, fieldsOf(QStringLiteral("KH mới")));
        QCOMPARE(form.save(), QStringLiteral("sent"));
        typeAndKeep(store, form, fieldsOf(QStringLiteral("KH mới"), QStringLiteral("0909")));
        form.answer(ticket, true,
                    QVariantMap{{QStringLiteral("id"), QStringLiteral("c9")},
                                {QStringLiteral("name"), QStringLiteral("KH mới")}});
        QSignalSpy written(&store, &DraftStore::written);
        QVERIFY(written.wait(3000));
        const QVariantMap kept = store.take(kKey);
        QCOMPARE(kept.value(QStringLiteral("recordId")).toString(), QStringLiteral("c9"));
        QCOMPARE(kept.value(QStringLiteral("isNew")).toBool(), false);
        QCOMPARE(kept.value(QStringLiteral("fields")).toMap().value(QStringLiteral("phone")).toString(),
                 QStringLiteral("0909"));
    }

    // The record changed on the backend since: fields the user left show
    // the current values, fields both changed keep the typing and are marked.
    void changedOnServerIsMarked()
    {
        FormSession form;
        form.show(customer(),
                  {{QStringLiteral("name"), QStringLiteral("A")},
                   {QStringLiteral("phone"), QStringLiteral("1")},
                   {QStringLiteral("note"), QStringLiteral("x")}});
        form.setFields(
            {{QStringLiteral("name"), QStringLiteral("A typed")}, {QStringLiteral("note"), QStringLiteral("y")}});
        form.compareWith(customer(),
                         {{QStringLiteral("name"), QStringLiteral("A server")},
                          {QStringLiteral("phone"), QStringLiteral("2")},
                          {QStringLiteral("note"), QStringLiteral("y")}});
        QCOMPARE(form.changedOnServer(), QStringList{QStringLiteral("name")});
        QCOMPARE(form.value(QStringLiteral("name")).toString(), QStringLiteral("A typed"));
        QCOMPARE(form.value(QStringLiteral("phone")).toString(), QStringLiteral("2"));
        QCOMPARE(form.value(QStringLiteral("note")).toString(), QStringLiteral("y"));
        QVERIFY(form.dirty());
        // Another record's list entry changes nothing.
        form.compareWith({{QStringLiteral("id"), QStringLiteral("c2")}},
                         {{QStringLiteral("phone"), QStringLiteral("3")}});
        QCOMPARE(form.value(QStringLiteral("phone")).toString(), QStringLiteral("2"));
    }

    // kill -9 at random moments while typing: every text reported on disk
    // is there after the kill (or a later one), and the file stays sound.
    void killLoopLosesNothing()
    {
        const int loops =
            qEnvironmentVariableIsSet("VESK_KILL_LOOPS") ? qEnvironmentVariableIntValue("VESK_KILL_LOOPS") : 100;
        int lost = 0, corrupt = 0, typedTotal = 0;
        for (int i = 0; i < loops; ++i) {
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("VESK_DRAFT_CHILD"), dbPath());
            env.insert(QStringLiteral("VESK_DRAFT_RUN"), QString::number(i));
            child.setProcessEnvironment(env);
            child.start(QCoreApplication::applicationFilePath(), {});
            QVERIFY(child.waitForStarted(10000));
            QVERIFY(child.waitForReadyRead(20000));
            QTest::qWait(int(QRandomGenerator::global()->bounded(5, 60)));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(10000));
            const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
            const int reported = lines.constLast().toInt();
            typedTotal += reported;
            DraftStore store(dbPath());
            store.setOwner(QStringLiteral("u-1"));
            const QString onDisk =
                store.take(kKey).value(QStringLiteral("fields")).toMap().value(QStringLiteral("name")).toString();
            // This run's text, at least as long as the last one reported.
            if (!onDisk.startsWith(QString::number(i) + QLatin1Char(':')) || onDisk.size() < reported)
                ++lost;
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
            db.setDatabaseName(dbPath());
            if (db.open()) {
                QSqlQuery q(db);
                if (!q.exec(QStringLiteral("PRAGMA integrity_check")) || !q.next() || q.value(0).toString() != "ok")
                    ++corrupt;
                db.close();
            } else {
                ++corrupt;
            }
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("check"));
        }
        qInfo("kill loop: %d kills, %d drafts reported written, %d lost, %d corrupt caches", loops, typedTotal, lost,
              corrupt);
        QCOMPARE(lost, 0);
        QCOMPARE(corrupt, 0);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QString child = qEnvironmentVariable("VESK_DRAFT_CHILD");
    if (!child.isEmpty())
        return typeUntilKilled(child);
    DraftsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_drafts.moc"
