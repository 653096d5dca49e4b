// A request to quit while the number is being asked for (the desktop session
// ends, say) must end the program instead of asking again for ever.

#include "InputQuery.h"
#include "ScriptedInput.h"
#include "TBitBtn.h"
#include "TTimer.h"
#include "TestForm.h"

#include <QTest>
#include <QTimer>

class TestQuit : public QObject
{
    Q_OBJECT

private slots:
    void quitWhileAsking();
};

void TestQuit::quitWhileAsking()
{
    TestForm form;
    form.show();
    Answer quit = Cancel();
    quit.Before = [] { QCoreApplication::quit(); };
    // Were the quit ignored, the run would ask again and get "0" from the
    // exhausted script, finishing step 1; Exhausted tells.
    ScriptedInput input({quit});

    // A watchdog that stops a hang from eating the test's whole time limit.
    QTimer::singleShot(10000, qApp, [] { QCoreApplication::exit(3); });
    QTimer::singleShot(0, &form, [&form] {
        form.bbAutoClick(form.bbAuto);
        form.Timer1Timer(form.Timer1);
    });
    const int code = QCoreApplication::exec();

    QCOMPARE(code, 0);
    QVERIFY(Application->Terminated());
    QVERIFY(!input.Exhausted);
    QCOMPARE(input.Prefills.size(), 1);
    QCOMPARE(form.nextStep(), 1); // the run was abandoned inside readln
    QVERIFY(!form.Timer1->Enabled());

    // The real dialog is not shown again either.
    SetInputQueryHook({});
    QString value = QStringLiteral("kept");
    QVERIFY(!InputQuery(QStringLiteral("c"), QStringLiteral("p"), value));
    QCOMPARE(value, QStringLiteral("kept"));
}

TAPP_TEST_MAIN(TestQuit)
#include "tst_quit.moc"
