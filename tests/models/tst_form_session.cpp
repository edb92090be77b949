// The form session alone: what a form shows and sends while saves are on
// their way. A road of the test's records each request; the test answers them in
// the order a slow backend would.
#include "models/form_session.h"

#include <QJSEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

class TestFormSession : public QObject
{
    Q_OBJECT

    std::unique_ptr<QJSEngine> m_engine;
    std::unique_ptr<FormSession> m_form;
    bool m_refuseToSend = false;

    struct Sent
    {
        int ticket;
        QString id;
        QVariantMap fields;
    };
    QList<Sent> m_sent;

public:
    Q_INVOKABLE bool sendSave(int ticket, const QString &id, const QVariantMap &fields)
    {
        if (m_refuseToSend)
            return false;
        m_sent.append({ticket, id, fields});
        return true;
    }

private:
    static QVariantMap customer(const QString &id, const QString &name)
    {
        return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
    }
    static QVariantMap nameField(const QString &name) { return {{QStringLiteral("name"), name}}; }

private slots:
    void init()
    {
        m_engine = std::make_unique<QJSEngine>();
        m_form = std::make_unique<FormSession>();
        m_sent.clear();
        m_refuseToSend = false;
        QJSEngine::setObjectOwnership(m_form.get(), QJSEngine::CppOwnership);
        QJSEngine::setObjectOwnership(this, QJSEngine::CppOwnership);
        m_engine->newQObject(m_form.get()); // ties the session to the engine
        m_form->setRoad(
            [this](int ticket, const QString &id, const QVariantMap &fields) { return sendSave(ticket, id, fields); });
    }

    void cleanup()
    {
        m_form.reset();
        m_engine.reset();
    }

    void dirtyCountsWhatTheUserChanged_data()
    {
        QTest::addColumn<QVariant>("shown");
        QTest::addColumn<QVariant>("typed");
        QTest::addColumn<bool>("dirty");
        QTest::newRow("same text") << QVariant("An") << QVariant("An") << false;
        QTest::newRow("other text") << QVariant("An") << QVariant("Ana") << true;
        QTest::newRow("unset and empty") << QVariant() << QVariant("") << false;
        QTest::newRow("number and its text") << QVariant(12) << QVariant("12") << false;
        QTest::newRow("double and its text") << QVariant(12.5) << QVariant("12.5") << false;
        QTest::newRow("empty and zero") << QVariant("") << QVariant(0) << true;
        QTest::newRow("cleared") << QVariant("x") << QVariant("") << true;
        QTest::newRow("typed into an unset field") << QVariant() << QVariant("x") << true;
        QTest::newRow("same Vietnamese text")
            << QVariant(QStringLiteral("Đà Nẵng")) << QVariant(QStringLiteral("Đà Nẵng")) << false;
        QTest::newRow("ticks the same") << QVariant(QVariantList{true, false}) << QVariant(QVariantList{true, false})
                                        << false;
        QTest::newRow("a tick changed") << QVariant(QVariantList{true, false}) << QVariant(QVariantList{true, true})
                                        << true;
    }

    void dirtyCountsWhatTheUserChanged()
    {
        QFETCH(QVariant, shown);
        QFETCH(QVariant, typed);
        QFETCH(bool, dirty);
        m_form->show(customer(QStringLiteral("cus-1"), QStringLiteral("x")), {{QStringLiteral("v"), shown}});
        QVERIFY(!m_form->dirty());
        QSignalSpy dirtySpy(m_form.get(), &FormSession::dirtyChanged);
        m_form->setField(QStringLiteral("v"), typed);
        QCOMPARE(m_form->dirty(), dirty);
        QCOMPARE(dirtySpy.count(), dirty ? 1 : 0);
        QCOMPARE(m_form->holdsInput(), dirty);
    }

    // A new record holds the form before anything is typed; a record shown
    // untouched does not, and a field that only the form has counts as typed.
    void newRecordHoldsTheForm()
    {
        m_form->startNew(nameField(QString()));
        QVERIFY(m_form->holdsInput());
        QVERIFY(!m_form->dirty());
        m_form->show(customer(QStringLiteral("cus-1"), QStringLiteral("x")), nameField(QStringLiteral("x")));
        QVERIFY(!m_form->holdsInput());
        m_form->setField(QStringLiteral("note"), QStringLiteral("mới"));
        QVERIFY(m_form->dirty());
        m_form->setField(QStringLiteral("note"), QString());
        QVERIFY(!m_form->dirty());
    }

    // Typing during a pending create, then a second Save: the create's
    // answer keeps the typing, and the waiting save goes as an update of
    // the id created, with what the form holds when it goes.
    void saveDuringCreateBecomesUpdateOfCreatedId()
    {
        QSignalSpy stored(m_form.get(), &FormSession::stored);
        m_form->startNew(nameField(QString()));
        m_form->setField(QStringLiteral("name"), QStringLiteral("Công ty A"));
        QCOMPARE(m_form->save(), QStringLiteral("sent"));
        QVERIFY(m_form->saving());
        QVERIFY(m_form->holdsInput());
        m_form->setField(QStringLiteral("name"), QStringLiteral("Công ty AB"));
        QCOMPARE(m_form->save(), QStringLiteral("queued"));
        QCOMPARE(m_form->save(), QStringLiteral("queued")); // once more: still one waiting
        QVERIFY(m_form->queued());
        m_form->setField(QStringLiteral("name"), QStringLiteral("Công ty ABC"));
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.at(0).id, QString());

        m_form->answer(m_sent.at(0).ticket, true, customer(QStringLiteral("cus-9"), QStringLiteral("Công ty A")));
        QCOMPARE(stored.count(), 0); // the next save is on its way: nothing told yet
        QCOMPARE(m_form->recordId(), QStringLiteral("cus-9"));
        QVERIFY(!m_form->isNew());
        QCOMPARE(m_form->value(QStringLiteral("name")).toString(), QStringLiteral("Công ty ABC"));
        QCOMPARE(m_sent.size(), 2);
        QCOMPARE(m_sent.at(1).id, QStringLiteral("cus-9"));
        QCOMPARE(m_sent.at(1).fields.value(QStringLiteral("name")).toString(), QStringLiteral("Công ty ABC"));
        QVERIFY(!m_form->queued());
        QVERIFY(m_form->saving());

        m_form->answer(m_sent.at(1).ticket, true, customer(QStringLiteral("cus-9"), QStringLiteral("Công ty ABC")));
        QCOMPARE(stored.count(), 1);
        QCOMPARE(stored.first().at(1).toBool(), true); // shown
        QCOMPARE(stored.first().at(2).toBool(), true); // the run began with a create
        QVERIFY(!m_form->dirty());
        QVERIFY(!m_form->holdsInput());
    }

    // New during a pending create: the create's answer touches nothing of
    // the new record, and the list may not re-select over it.
    void newDuringCreateIsUntouched()
    {
        QSignalSpy stored(m_form.get(), &FormSession::stored);
        m_form->startNew(nameField(QString()));
        m_form->setField(QStringLiteral("name"), QStringLiteral("Một"));
        m_form->save();
        const int generation = m_form->generation();
        m_form->startNew(nameField(QString()));
        QVERIFY(m_form->generation() > generation);
        QVERIFY(!m_form->saving());
        m_form->setField(QStringLiteral("name"), QStringLiteral("Hai"));

        m_form->answer(m_sent.at(0).ticket, true, customer(QStringLiteral("cus-1"), QStringLiteral("Một")));
        QCOMPARE(stored.count(), 1);
        QCOMPARE(stored.first().at(1).toBool(), false); // not shown
        QVERIFY(m_form->isNew());
        QCOMPARE(m_form->recordId(), QString());
        QCOMPARE(m_form->value(QStringLiteral("name")).toString(), QStringLiteral("Hai"));
        QVERIFY(m_form->holdsInput());

        QCOMPARE(m_form->save(), QStringLiteral("sent")); // a create, not an update of cus-1
        QCOMPARE(m_sent.at(1).id, QString());
    }

    // Another record selected while a save waits: the waiting save keeps
    // what the form held for its record and goes to that record's id.
    void waitingSaveFollowsItsRecord()
    {
        m_form->show(customer(QStringLiteral("cus-1"), QStringLiteral("A")), nameField(QStringLiteral("A")));
        m_form->setField(QStringLiteral("name"), QStringLiteral("A1"));
        m_form->save();
        m_form->setField(QStringLiteral("name"), QStringLiteral("A2"));
        QCOMPARE(m_form->save(), QStringLiteral("queued"));
        m_form->show(customer(QStringLiteral("cus-2"), QStringLiteral("B")), nameField(QStringLiteral("B")));
        QVERIFY(!m_form->saving());
        QVERIFY(!m_form->queued());
        m_form->setField(QStringLiteral("name"), QStringLiteral("B1"));
        QCOMPARE(m_form->save(), QStringLiteral("sent")); // another record: not held back
        QCOMPARE(m_sent.at(1).id, QStringLiteral("cus-2"));

        m_form->answer(m_sent.at(0).ticket, true, customer(QStringLiteral("cus-1"), QStringLiteral("A1")));
        QCOMPARE(m_sent.size(), 3);
        QCOMPARE(m_sent.at(2).id, QStringLiteral("cus-1"));
        QCOMPARE(m_sent.at(2).fields.value(QStringLiteral("name")).toString(), QStringLiteral("A2"));
        QCOMPARE(m_form->value(QStringLiteral("name")).toString(), QStringLiteral("B1"));
        QCOMPARE(m_form->recordId(), QStringLiteral("cus-2"));
    }

    // A refused save: the form keeps what it holds, the save waiting behind
    // it is not sent, and the refusal is told.
    void refusalKeepsTheForm()
    {
        QSignalSpy refused(m_form.get(), &FormSession::refused);
        QSignalSpy stored(m_form.get(), &FormSession::stored);
        m_form->show(customer(QStringLiteral("cus-1"), QStringLiteral("A")), nameField(QStringLiteral("A")));
        m_form->setField(QStringLiteral("name"), QStringLiteral("A1"));
        m_form->save();
        m_form->setField(QStringLiteral("name"), QStringLiteral("A2"));
        m_form->save();
        m_form->answer(m_sent.at(0).ticket, false, QVariant(), QStringLiteral("Mã đã tồn tại"));
        QCOMPARE(refused.count(), 1);
        QCOMPARE(refused.first().at(0).toString(), QStringLiteral("Mã đã tồn tại"));
        QCOMPARE(refused.first().at(1).toBool(), true);
        QCOMPARE(stored.count(), 0);
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_form->value(QStringLiteral("name")).toString(), QStringLiteral("A2"));
        QVERIFY(m_form->dirty());
        QVERIFY(!m_form->saving());
        QVERIFY(!m_form->queued());
        // A reply nobody waits for any more changes nothing.
        m_form->answer(m_sent.at(0).ticket, true, customer(QStringLiteral("cus-1"), QStringLiteral("X")));
        QCOMPARE(stored.count(), 0);
        QCOMPARE(m_form->value(QStringLiteral("name")).toString(), QStringLiteral("A2"));
    }

    // An update whose answer comes after more typing: what was sent is
    // saved, the rest stays dirty and holds the form.
    void typingDuringUpdateStaysDirty()
    {
        m_form->show(customer(QStringLiteral("cus-1"), QStringLiteral("A")), nameField(QStringLiteral("A")));
        m_form->setField(QStringLiteral("name"), QStringLiteral("A1"));
        m_form->save();
        m_form->setField(QStringLiteral("name"), QStringLiteral("A12"));
        m_form->answer(m_sent.at(0).ticket, true, customer(QStringLiteral("cus-1"), QStringLiteral("A1")));
        QCOMPARE(m_form->savedFields().value(QStringLiteral("name")).toString(), QStringLiteral("A1"));
        QCOMPARE(m_form->value(QStringLiteral("name")).toString(), QStringLiteral("A12"));
        QVERIFY(m_form->dirty());
        QVERIFY(m_form->holdsInput());
    }

    // A record shown without a usable id is read-only: Save sends nothing
    // (an empty id would go out as a create) and is refused with the reason;
    // a new record and one with an id are not.
    void recordWithoutUsableIdIsReadOnly_data()
    {
        QTest::addColumn<QVariant>("id"); // invalid: the member is missing
        QTest::addColumn<bool>("usable");
        QTest::newRow("text") << QVariant(QStringLiteral("ord-1")) << true;
        QTest::newRow("number") << QVariant(qlonglong(42)) << true;
        QTest::newRow("empty") << QVariant(QString()) << false;
        QTest::newRow("missing") << QVariant() << false;
        QTest::newRow("null") << QVariant::fromValue(nullptr) << false;
        QTest::newRow("a boolean") << QVariant(true) << false;
        QTest::newRow("a list") << QVariant(QVariantList{1}) << false;
        QTest::newRow("an object") << QVariant(QVariantMap{{QStringLiteral("v"), 1}}) << false;
        QTest::newRow("dot dot") << QVariant(QStringLiteral("..")) << false;
    }

    void recordWithoutUsableIdIsReadOnly()
    {
        QFETCH(QVariant, id);
        QFETCH(bool, usable);
        QVariantMap record = nameField(QStringLiteral("A"));
        if (id.isValid())
            record.insert(QStringLiteral("id"), id);
        QCOMPARE(m_form->idOf(record).isEmpty(), !usable);
        QSignalSpy refused(m_form.get(), &FormSession::refused);
        m_form->show(record, nameField(QStringLiteral("A")));
        QCOMPARE(m_form->readOnly(), !usable);
        m_form->setField(QStringLiteral("name"), QStringLiteral("B"));
        QCOMPARE(m_form->save(), usable ? QStringLiteral("sent") : QString());
        QCOMPARE(m_sent.size(), usable ? 1 : 0);
        if (!usable) {
            QCOMPARE(refused.count(), 1);
            QVERIFY(!refused.at(0).at(0).toString().isEmpty());
            QCOMPARE(refused.at(0).at(1).toBool(), true);
            QVERIFY(!m_form->saving());
            QVERIFY(m_form->dirty()); // what was typed stays
        }
        m_form->startNew(nameField(QString()));
        QVERIFY(!m_form->readOnly());
    }

    // Save again with nothing changed since the save on its way: no second
    // write, and the form says it is already saving; a change after that
    // makes the next Save wait for the first.
    void secondSaveWithoutChangeSendsNothing()
    {
        QSignalSpy stored(m_form.get(), &FormSession::stored);
        m_form->show(customer(QStringLiteral("cus-1"), QStringLiteral("A")), nameField(QStringLiteral("A")));
        m_form->setField(QStringLiteral("name"), QStringLiteral("A1"));
        QCOMPARE(m_form->save(), QStringLiteral("sent"));
        QCOMPARE(m_form->status().value(QStringLiteral("state")).toString(), QStringLiteral("saving"));
        QVERIFY(m_form->sendingShown());
        QCOMPARE(m_form->save(), QStringLiteral("already"));
        QCOMPARE(m_form->status().value(QStringLiteral("state")).toString(), QStringLiteral("already"));
        QCOMPARE(m_form->status().value(QStringLiteral("name")).toString(), QStringLiteral("cus-1"));
        QVERIFY(!m_form->queued());
        m_form->answer(m_sent.at(0).ticket, true, customer(QStringLiteral("cus-1"), QStringLiteral("A1")));
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(stored.count(), 1);
        QCOMPARE(m_form->status().value(QStringLiteral("state")).toString(), QStringLiteral("stored"));

        // Changed, then changed back before the first answers: nothing new
        // to write when its turn comes.
        m_form->setField(QStringLiteral("name"), QStringLiteral("A2"));
        m_form->save();
        m_form->setField(QStringLiteral("name"), QStringLiteral("A3"));
        QVERIFY(!m_form->sendingShown());
        QCOMPARE(m_form->save(), QStringLiteral("queued"));
        m_form->setField(QStringLiteral("name"), QStringLiteral("A2"));
        m_form->answer(m_sent.at(1).ticket, true, customer(QStringLiteral("cus-1"), QStringLiteral("A2")));
        QCOMPARE(m_sent.size(), 2);
        QCOMPARE(stored.count(), 2);
        QVERIFY(!m_form->holdsInput());
    }

    // A save's outcome belongs to the record it was sent for: the form now
    // showing another record hears nothing as its own, only `earlier`,
    // naming the record; its own next save speaks for itself again.
    void earlierOutcomeIsToldByName()
    {
        m_form->startNew(nameField(QStringLiteral("AUD1")));
        QCOMPARE(m_form->save(), QStringLiteral("sent"));
        m_form->startNew(nameField(QString()));
        QVERIFY(m_form->status().value(QStringLiteral("state")).toString().isEmpty());
        m_form->setField(QStringLiteral("name"), QStringLiteral("AUD2"));
        m_form->answer(m_sent.at(0).ticket, true, customer(QStringLiteral("AUD1"), QStringLiteral("AUD1")));
        QVERIFY(m_form->status().value(QStringLiteral("state")).toString().isEmpty());
        QCOMPARE(m_form->earlier().value(QStringLiteral("state")).toString(), QStringLiteral("stored"));
        QCOMPARE(m_form->earlier().value(QStringLiteral("name")).toString(), QStringLiteral("AUD1"));
        QVERIFY(m_form->isNew());

        // A refusal of an earlier record is told the same way.
        m_form->save();
        m_form->show(customer(QStringLiteral("cus-3"), QStringLiteral("C")), nameField(QStringLiteral("C")));
        m_form->answer(m_sent.at(1).ticket, false, QVariant(), QStringLiteral("Mã đã tồn tại"));
        QCOMPARE(m_form->earlier().value(QStringLiteral("state")).toString(), QStringLiteral("refused"));
        QCOMPARE(m_form->earlier().value(QStringLiteral("error")).toString(), QStringLiteral("Mã đã tồn tại"));
        QVERIFY(m_form->status().value(QStringLiteral("state")).toString().isEmpty());
        QCOMPARE(m_form->value(QStringLiteral("name")).toString(), QStringLiteral("C"));
    }

    void unsentSaveIsTold()
    {
        QSignalSpy refused(m_form.get(), &FormSession::refused);
        m_refuseToSend = true;
        m_form->startNew(nameField(QStringLiteral("A")));
        QCOMPARE(m_form->save(), QString());
        QCOMPARE(refused.count(), 1);
        QVERIFY(!m_form->saving());
    }
};

QTEST_GUILESS_MAIN(TestFormSession)
#include "tst_form_session.moc"
