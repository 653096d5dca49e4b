// The keyboard: each presenter key is a click on its button, from either tab
// and whatever has focus; no key acts while the input dialog is open; Tab
// walks the controls in the design's order.

#include "ButtonTable.h"
#include "ScriptedInput.h"
#include "TBitBtn.h"
#include "TMemo.h"
#include "TPageControl.h"
#include "TestForm.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

struct Key
{
    const char *Name;
    Qt::Key Code;
    Qt::KeyboardModifiers Modifiers;
    // Index into TestForm::Buttons(): Start, Next, Stop, Auto, Pause.
    int Button;
};

const Key Keys[] = {
    {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 1}, {"F8", Qt::Key_F8, Qt::NoModifier, 1},
    {"F9", Qt::Key_F9, Qt::NoModifier, 0},              {"Shift+F9", Qt::Key_F9, Qt::ShiftModifier, 3},
    {"F5", Qt::Key_F5, Qt::NoModifier, 4},              {"Ctrl+F2", Qt::Key_F2, Qt::ControlModifier, 2},
};

// States of run control, reached by clicks on a fresh window, with the
// buttons that are on in each, written out rather than read back.
struct State
{
    const char *Name;
    QStringList Clicks;
    QString Buttons;
};

const State States[] = {
    {"idle", {}, "10010"},
    {"stepping, before input", {"Start"}, "01101"},
    {"stepping, in the loop", {"Start", "Next", "Next", "Next"}, "01101"},
    {"automatic", {"Auto"}, "00101"},
    {"paused", {"Auto", "Pause"}, "01101"},
    {"automatic after pause", {"Start", "Pause"}, "00101"},
    {"after stop", {"Start", "Stop"}, "10010"},
};

TBitBtn *ButtonAt(TestForm &Form, int Index)
{
    return Form.*ButtonTable[Index].Button;
}

TBitBtn *ButtonNamed(TestForm &Form, const QString &Caption)
{
    for (const TButtonInfo &button : ButtonTable) {
        if ((Form.*button.Button)->Caption() == Caption)
            return Form.*button.Button;
    }
    return nullptr;
}

// Everything a command can change, as one comparable text.
QString Snapshot(const TestForm &Form)
{
    return (QStringList{Form.RunState()} + Form.ScreenLines()).join(QLatin1Char('|'));
}

} // namespace

class TestKeys : public QObject
{
    Q_OBJECT

private slots:
    void keyActsAsItsButton_data();
    void keyActsAsItsButton();
    void tooltipsNameTheKeys();
    void noKeyWhileAsking();
    void keyboardOrder_data();
    void keyboardOrder();
};

void TestKeys::keyActsAsItsButton_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("secondTab");
    QTest::addColumn<bool>("performs");

    for (const State &state : States) {
        for (int k = 0; k < int(std::size(Keys)); ++k) {
            const bool performs = state.Buttons[Keys[k].Button] == QLatin1Char('1');
            for (bool secondTab : {false, true}) {
                QTest::addRow("%s, %s, %s", state.Name, Keys[k].Name, secondTab ? "in Memo1" : "in mOut")
                    << state.Clicks << k << secondTab << performs;
            }
        }
    }
}

// The same state is reached on two windows; one gets the key, the other a
// click on the key's button. Both must end up the same, and the key must have
// changed something exactly when its button is on.
void TestKeys::keyActsAsItsButton()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, key);
    QFETCH(bool, secondTab);
    QFETCH(bool, performs);
    const Key &pressed = Keys[key];

    ScriptedInput input({Ok("120"), Ok("120")});
    TestForm form;
    TestForm twin;
    for (const QString &caption : std::as_const(clicks)) {
        ButtonNamed(form, caption)->click();
        ButtonNamed(twin, caption)->click();
    }
    QCOMPARE(ButtonAt(form, pressed.Button)->isEnabled(), performs);

    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QWidget *focus = form.mOut;
    if (secondTab) {
        form.PageControl1->SetActivePage(form.TabSheet2);
        focus = form.Memo1;
    }
    focus->setFocus();
    QCOMPARE(QApplication::focusWidget(), focus);

    const QString before = Snapshot(form);
    QTest::keyClick(focus, pressed.Code, pressed.Modifiers);
    ButtonAt(twin, pressed.Button)->click();

    QCOMPARE(Snapshot(form), Snapshot(twin));
    QCOMPARE(Snapshot(form) != before, performs);
    QVERIFY(!input.Exhausted);
}

void TestKeys::tooltipsNameTheKeys()
{
    TestForm form;
    for (const Key &key : Keys) {
        const QString tip = ButtonAt(form, key.Button)->toolTip();
        QVERIFY2(tip.contains(QLatin1String(key.Name)), qPrintable(tip));
    }
}

// The real dialog is open: every key sent to the window meanwhile is ignored,
// and the run goes on as if none had been pressed.
void TestKeys::noKeyWhileAsking()
{
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(form.mOut, Qt::Key_F9);
    QCOMPARE(form.nextStep(), TStep::ReadN);

    int dialogs = 0;
    QString during;
    QString before;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // A dialog that a key let through would nest here: answer it too, so
        // that the test fails instead of hanging.
        if (++dialogs == 1) {
            before = Snapshot(form);
            for (const Key &key : Keys)
                QTest::keyClick(&form, key.Code, key.Modifiers);
            during = Snapshot(form);
        }
        dialog->findChild<QLineEdit *>()->setText(QStringLiteral("120"));
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    watcher.start();
    QTimer::singleShot(10000, &watcher, &QTimer::stop);

    QTest::keyClick(form.mOut, Qt::Key_F8);
    watcher.stop();

    QCOMPARE(dialogs, 1);
    QCOMPARE(during, before);
    QCOMPARE(form.nextStep(), TStep::ZeroN2);
    QCOMPARE(form.Buttons(), QStringLiteral("01101"));
    QCOMPARE(form.ScreenLines(), QStringList{QStringLiteral("Введите N: 120")});
}

void TestKeys::keyboardOrder_data()
{
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("secondTab");
    QTest::addColumn<QStringList>("order");

    const QString tabs = QStringLiteral("qt_tabwidget_tabbar");
    QTest::newRow("at start") << false << false << QStringList{tabs, "mOut", "bbStart", "bbAuto", tabs};
    QTest::newRow("during a run") << true << false << QStringList{tabs, "mOut", "bbNext", "bbStop", "bbPauseAuto", tabs};
    QTest::newRow("second tab") << false << true << QStringList{tabs, "Memo1", tabs};
}

void TestKeys::keyboardOrder()
{
    QFETCH(bool, running);
    QFETCH(bool, secondTab);
    QFETCH(QStringList, order);

    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Nothing that blinks a caret holds the focus when the window opens.
    QCOMPARE(QApplication::focusWidget(), form.PageControl1->Tabs());
    if (running)
        form.Press("Start");
    if (secondTab)
        form.PageControl1->SetActivePage(form.TabSheet2);

    QStringList walked{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        walked << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(walked, order);
}

TAPP_TEST_MAIN(TestKeys)
#include "tst_keys.moc"
