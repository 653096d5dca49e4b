// An error that escapes an event handler is shown in the standard error box
// and the program goes on. Our own controls show it inside the handler, so
// Qt's delivery of the click or the tick finishes as usual.

#include "Exceptions.h"
#include "TApplication.h"
#include "TBitBtn.h"
#include "TTimer.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

namespace {

struct SeenBox
{
    bool Seen = false;
    QMessageBox::Icon Icon = QMessageBox::NoIcon;
    QString Title, Text;
    int Buttons = 0;
};

// Answers the next error box as a user would, noting what it showed.
void AnswerNextBox(SeenBox &Seen)
{
    QTimer::singleShot(0, qApp, [&Seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return AnswerNextBox(Seen);
        Seen.Seen = true;
        Seen.Icon = box->icon();
        Seen.Title = box->windowTitle();
        Seen.Text = box->text();
        Seen.Buttons = static_cast<int>(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
}

// The standard error box was shown, with Text: error icon, the program's
// title, one OK button.
void VerifyErrorBox(const SeenBox &Seen, const QString &Text)
{
    QVERIFY(Seen.Seen);
    QCOMPARE(Seen.Icon, QMessageBox::Critical);
    QCOMPARE(Seen.Text, Text);
    QCOMPARE(Seen.Title, Application->Title());
    QCOMPARE(Seen.Buttons, 1);
}

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void errorInHandlerIsShownAndProgramGoesOn();
    void errorInButtonHandlerStaysInIt();
    void errorInTimerHandlerStaysInIt();
    void titleIsTheExecutableName();
};

void TestApplication::errorInHandlerIsShownAndProgramGoesOn()
{
    QPushButton button(QStringLiteral("throw"));
    int clicks = 0;
    connect(&button, &QPushButton::clicked, &button, [&clicks] {
        if (++clicks == 1)
            throw std::runtime_error("Not enough timers available");
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    SeenBox seen;
    AnswerNextBox(seen);
    QTest::mouseClick(&button, Qt::LeftButton);
    VerifyErrorBox(seen, QStringLiteral("Not enough timers available"));
    if (QTest::currentTestFailed())
        return;

    // The next click is handled as usual.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
}

void TestApplication::errorInButtonHandlerStaysInIt()
{
    TBitBtn button(nullptr);
    button.resize(81, 40);
    int clicks = 0;
    connect(&button, &TBitBtn::OnClick, &button, [&clicks] {
        if (++clicks == 1)
            throw EOutOfResources(QStringLiteral("Not enough timers available"));
    });
    // Connected after the button's own handler: it runs only if the click's
    // delivery was not cut short by the error.
    int deliveredTo = 0;
    connect(&button, &QAbstractButton::clicked, &button, [&deliveredTo] { ++deliveredTo; });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    SeenBox seen;
    AnswerNextBox(seen);
    QTest::mouseClick(&button, Qt::LeftButton);
    VerifyErrorBox(seen, QStringLiteral("Not enough timers available"));
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(deliveredTo, 1);
    QVERIFY(!button.isDown());

    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
    QCOMPARE(deliveredTo, 2);
}

void TestApplication::errorInTimerHandlerStaysInIt()
{
    TTimer timer(nullptr);
    timer.SetInterval(1);
    int ticks = 0;
    connect(&timer, &TTimer::OnTimer, &timer, [&ticks] {
        if (++ticks == 1)
            throw 42; // not an exception class: shown as an unknown error
    });
    SeenBox seen;
    AnswerNextBox(seen);
    timer.SetEnabled(true);
    QTRY_VERIFY(seen.Seen);
    VerifyErrorBox(seen, QStringLiteral("Unknown error"));
    if (QTest::currentTestFailed())
        return;
    // The timer goes on ticking.
    QTRY_VERIFY(ticks >= 3);
    timer.SetEnabled(false);
}

void TestApplication::titleIsTheExecutableName()
{
    QCOMPARE(Application->Title(), QStringLiteral("tst_application"));
}

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestApplication tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_application.moc"
