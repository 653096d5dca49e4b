// What a screen reader is told after each step: the sentence of every kind
// of step, full by hand and brief in automatic mode, and that a fast run
// never piles sentences up. Orca saying them for real is run_orca.sh's test.

#include "ScriptedInput.h"
#include "TAnnouncer.h"
#include "TTimer.h"
#include "TestForm.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QString L5 = QStringLiteral("Строка 5: write('Введите N: ');");
const QString End = QStringLiteral("Программа закончена...");

using Marks = QList<std::pair<TCell, TCellMark>>;

#ifdef Q_OS_WIN
// The accessibility events a whole run sends, as the update handler below
// sees them.
struct TRaised
{
    const QObject *Object;
    QString Text;
};
QList<TRaised> *Raised = nullptr;

// What Qt's UI Automation bridge on Windows raises as a notification: every
// value change that carries a text (notifyValueChange in
// qwindowsuiamainprovider.cpp, "most recent, important" processing, which
// NVDA answers by cancelling what it is saying).
void RecordNotification(QAccessibleEvent *Event)
{
    if (Raised && Event->type() == QAccessible::ValueChanged) {
        const auto *change = static_cast<QAccessibleValueChangeEvent *>(Event);
        if (change->value().typeId() == QMetaType::QString)
            Raised->append({Event->object(), change->value().toString()});
    }
}
#endif

QStringList Repeat(const QString &Command, int Times)
{
    QStringList commands;
    for (int i = 0; i < Times; ++i)
        commands << Command;
    return commands;
}

} // namespace

class TestAnnouncements : public QObject
{
    Q_OBJECT

private slots:
    void stepSentences_data();
    void stepSentences();
    void sentenceFromTheNewsAlone_data();
    void sentenceFromTheNewsAlone();
    void fastRunSaysFirstAndLast();
    void pauseSaysWhereTheRunStands();
    void onlyTheSentenceIsANotification();
};

// Commands from a fresh window, n answered in the dialog, and the sentence
// about the last step.
void TestAnnouncements::stepSentences_data()
{
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("n");
    QTest::addColumn<QString>("sentence");

    const QStringList start{"Start"};
    QTest::newRow("step 0: line and prompt") << start << "120" << L5 + " Введите N:";
    QTest::newRow("step 1: n written") << start + Repeat("Next", 1) << "120"
                                       << "Строка 6: readln(n); Память N = 120, запись.";
    QTest::newRow("step 1: the value, not the text typed")
        << start + Repeat("Next", 1) << " +007" << "Строка 6: readln(n); Память N = 7, запись.";
    QTest::newRow("step 2: n2 written") << start + Repeat("Next", 2) << "120"
                                        << "Строка 7: n2 := 0; Память N2 = 0, запись.";
    QTest::newRow("step 30: n read") << start + Repeat("Next", 3) << "120"
                                     << "Строка 8: while n>0 do. Память N, чтение.";
    QTest::newRow("step 10: a written, then n read")
        << start + Repeat("Next", 4) << "120" << "Строка 10: a := n mod 10; Память A = 0, запись. Память N, чтение.";
    QTest::newRow("step 15: n2 written, then a read")
        << start + Repeat("Next", 9) << "120"
        << "Строка 11: n2 := n2 * 10 + a; Память N2 = 2, запись. Память A, чтение.";
    QTest::newRow("step 20: n written") << start + Repeat("Next", 6) << "120"
                                        << "Строка 12: n := n div 10; Память N = 12, запись.";
    QTest::newRow("step 40: n2 read, result on the screen")
        << start + Repeat("Next", 16) << "120"
        << "Строка 14: writeln('Новое число = ', n2); Память N2, чтение. Новое число = 21.";
    QTest::newRow("step 40: wrapped result")
        << start + Repeat("Next", 44) << "2147483647"
        << "Строка 14: writeln('Новое число = ', n2); Память N2, чтение. Новое число = -1126087180.";
    QTest::newRow("n = 0: the loop test goes to the result")
        << start + Repeat("Next", 4) << "0"
        << "Строка 14: writeln('Новое число = ', n2); Память N2, чтение. Новое число = 0.";
    QTest::newRow("step 70: the end") << start + Repeat("Next", 17) << "120" << End;
    QTest::newRow("Stop in mid-run") << start + Repeat("Next", 5) + QStringList{"Stop"} << "120" << End;
    QTest::newRow("a new run says only its own screen line")
        << start + Repeat("Next", 17) + start << "120" << L5 + " Введите N:";

    const QStringList automatic{"Auto"};
    QTest::newRow("Auto, step 0: brief") << automatic << "120" << "Строка 5. Введите N:";
    QTest::newRow("Auto, step 1: the cell written, briefly") << automatic + Repeat("Tick", 1) << "120"
                                                             << "Строка 6. N = 120.";
    QTest::newRow("Auto, step 30: no cell read") << automatic + Repeat("Tick", 3) << "120" << "Строка 8.";
    QTest::newRow("Auto, step 10") << automatic + Repeat("Tick", 4) << "120" << "Строка 10. A = 0.";
    QTest::newRow("Auto, step 15") << automatic + Repeat("Tick", 13) << "120" << "Строка 11. N2 = 21.";
    QTest::newRow("Auto, step 40: the result") << automatic + Repeat("Tick", 16) << "120"
                                               << "Строка 14. Новое число = 21.";
    QTest::newRow("Auto, the end") << automatic + Repeat("Tick", 17) << "120" << End;
    QTest::newRow("Pause to stepping: the full sentence")
        << automatic + Repeat("Tick", 4) + QStringList{"Pause"} << "120"
        << "Строка 10: a := n mod 10; Память A = 0, запись. Память N, чтение.";
    QTest::newRow("Pause to Auto says nothing new")
        << start + Repeat("Next", 4) + QStringList{"Pause"} << "120"
        << "Строка 10: a := n mod 10; Память A = 0, запись. Память N, чтение.";
    QTest::newRow("Next after Pause: full again")
        << automatic + Repeat("Tick", 4) + QStringList{"Pause", "Next"} << "120"
        << "Строка 11: n2 := n2 * 10 + a; Память N2 = 0, запись. Память A, чтение.";
}

void TestAnnouncements::stepSentences()
{
    QFETCH(QStringList, commands);
    QFETCH(QString, n);
    QFETCH(QString, sentence);

    ScriptedInput input({Ok(n), Ok(n)});
    TestForm form;
    for (const QString &command : commands)
        form.Press(command);
    QCOMPARE(form.LatestNews(), sentence);
}

// A step of a := n mod 10 whose parts come in any order, on the run's state
// alone: the same news, the same sentence.
void TestAnnouncements::sentenceFromTheNewsAlone_data()
{
    using enum TCellMark;
    QTest::addColumn<bool>("lineFirst");
    QTest::addColumn<Marks>("marks");

    const Marks writtenThenRead{{TCell::A, Written}, {TCell::N, Read}};
    const Marks readThenWritten{{TCell::N, Read}, {TCell::A, Written}};
    QTest::newRow("line, written, read") << true << writtenThenRead;
    QTest::newRow("line, read, written") << true << readThenWritten;
    QTest::newRow("read, written, line") << false << readThenWritten;
    QTest::newRow("n marked idle, then read again")
        << true << Marks{{TCell::N, Read}, {TCell::A, Written}, {TCell::N, Idle}, {TCell::N, Read}};
}

void TestAnnouncements::sentenceFromTheNewsAlone()
{
    QFETCH(bool, lineFirst);
    QFETCH(Marks, marks);

    TRunState run;
    if (lineFirst)
        run.HighlightLine(10);
    run.SetCellValue(TCell::A, QStringLiteral("2"), false);
    for (const auto &[cell, mark] : marks)
        run.MarkCell(cell, mark);
    if (!lineFirst)
        run.HighlightLine(10);
    QCOMPARE(TestForm::NewsText(run, false), "Строка 10: a := n mod 10; Память A = 2, запись. Память N, чтение.");
    QCOMPARE(TestForm::NewsText(run, true), "Строка 10. A = 2.");
}

// Steps come far faster than sentences can be said: the first is said at
// once, the rest wait and replace one another, and what is said next is
// the newest, here the end of the run. Nothing piles up behind the run.
void TestAnnouncements::fastRunSaysFirstAndLast()
{
    ScriptedInput input({Ok("120")});
    TestForm form;
    form.Timer1->SetInterval(5);
    QStringList said;
    QList<qint64> times;
    QElapsedTimer clock;
    clock.start();
    connect(form.announcer(), &TAnnouncer::Announced, this, [&](const QString &Text) {
        said << Text;
        times << clock.elapsed();
    });

    form.Press("Auto");
    QTRY_VERIFY_WITH_TIMEOUT(!form.isAuto(), 5000);
    QCOMPARE(said, QStringList{"Строка 5. Введите N:"});
    QCOMPARE(form.announcer()->Held(), End);

    const int speaking = form.announcer()->SpeakingTime(said.first());
    QTRY_COMPARE_WITH_TIMEOUT(said.size(), 2, speaking + 5000);
    QCOMPARE(said.last(), End);
    QVERIFY(form.announcer()->Held().isEmpty());
    // Not before the first had time to be said (a coarse timer may fire a
    // little early).
    QVERIFY2(times.last() - times.first() >= speaking * 9 / 10,
             qPrintable(QStringLiteral("%1 ms after the first").arg(times.last() - times.first())));
}

// Pause back to stepping by hand says at once where the run stands, in
// full, and drops the brief sentence that was waiting.
void TestAnnouncements::pauseSaysWhereTheRunStands()
{
    ScriptedInput input({Ok("120")});
    TestForm form;
    form.Press("Auto");
    for (int tick = 0; tick < 6; ++tick)
        form.Press("Tick");
    QCOMPARE(form.announcer()->Held(), "Строка 12. N = 12.");

    form.Press("Pause");
    QVERIFY(form.announcer()->Held().isEmpty());
    QCOMPARE(form.announcer()->Text(), "Строка 12: n := n div 10; Память N = 12, запись.");
}

// A whole run by hand, on Windows: what a screen reader is told as a
// notification is the step's sentence, from the announcer, and nothing else.
// A cell's new value of its own would cut the sentence off. (AT-SPI's
// channel, the announcer shown, is heard by run_orca.sh's test.)
void TestAnnouncements::onlyTheSentenceIsANotification()
{
#ifndef Q_OS_WIN
    QSKIP("notifications are UI Automation's");
#else
    ScriptedInput input({Ok("120")});
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A screen reader's first question (WM_GETOBJECT for UI Automation's
    // root, UiaRootObjectId) switches Qt's accessibility on.
    SendMessageW(reinterpret_cast<HWND>(form.winId()), WM_GETOBJECT, 0, static_cast<LPARAM>(-25));
    QVERIFY(QAccessible::isActive());
    QList<TRaised> raised;
    QStringList said;
    connect(form.announcer(), &TAnnouncer::Announced, this, [&](const QString &Text) { said << Text; });
    Raised = &raised;
    const QAccessible::UpdateHandler previous = QAccessible::installUpdateHandler(RecordNotification);
    form.Press("Start");
    for (int step = 0; step < 17; ++step)
        form.Press("Next");
    // The sentences held while one is said come one after another.
    QTRY_VERIFY_WITH_TIMEOUT(form.announcer()->Held().isEmpty(), 30000);
    QAccessible::installUpdateHandler(previous);
    Raised = nullptr;

    QStringList notified;
    for (const TRaised &event : raised) {
        QVERIFY2(event.Object == form.announcer(),
                 qPrintable(QStringLiteral("%1 raised \"%2\" as a notification")
                                .arg(QString::fromLatin1(event.Object ? event.Object->metaObject()->className() : "?"),
                                     event.Text)));
        notified << event.Text;
    }
    QCOMPARE(notified, said);
    QCOMPARE(said.last(), End);
#endif
}

TAPP_TEST_MAIN(TestAnnouncements)
#include "tst_announcements.moc"
