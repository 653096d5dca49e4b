// The real input dialog, driven as a person would: what it opens with, what
// it lets through, and what OK, Enter, Esc, Cancel and closing do.

#include "InputQuery.h"
#include "TApplication.h"
#include "WinApi.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <functional>

namespace {

struct Seen
{
    bool Shown = false;
    QString Title, Prompt, Text, Selected;
    bool EditHasFocus = false, Modal = false, FixedSize = false, Centred = false;
    int MaxLength = 0;
};

// Whether the dialog's frame is centred on the work area of its screen. On
// Windows that frame is the window rectangle that Windows reports and places,
// invisible resize borders included, which Qt's frame leaves out: asked of
// Windows, in its own pixels.
bool Centred(QDialog *Dialog)
{
#ifdef Q_OS_WIN
    if (QGuiApplication::platformName() == QLatin1String("windows")) {
        const auto handle = reinterpret_cast<HWND>(Dialog->winId());
        RECT frame{};
        MONITORINFO monitor{};
        monitor.cbSize = sizeof(monitor);
        if (!GetWindowRect(handle, &frame)
            || !GetMonitorInfoW(MonitorFromWindow(handle, MONITOR_DEFAULTTONEAREST), &monitor))
            return false;
        const RECT &work = monitor.rcWork;
        // Twice the offsets, so that an odd difference of sizes is one.
        return std::abs(frame.left + frame.right - work.left - work.right) <= 2
               && std::abs(frame.top + frame.bottom - work.top - work.bottom) <= 2;
    }
#endif
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    return (Dialog->frameGeometry().center() - screen.center()).manhattanLength() <= 2;
}

// Once the dialog is up: note what it shows, then act on it. The action
// always ends the dialog, so a failing check cannot leave it open.
void Drive(Seen &Out, std::function<void(QDialog *, QLineEdit *)> Act)
{
    QTimer::singleShot(0, qApp, [&Out, Act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return Drive(Out, Act);
        auto *edit = dialog->findChild<QLineEdit *>();
        auto *prompt = dialog->findChild<QLabel *>();
        Out.Shown = true;
        Out.Title = dialog->windowTitle();
        Out.Prompt = prompt ? prompt->text() : QString();
        Out.Text = edit->text();
        Out.Selected = edit->selectedText();
        // The offscreen platform may not activate the dialog: ask which widget
        // holds the focus within it.
        Out.EditHasFocus = dialog->focusWidget() == edit;
        Out.Modal = dialog->windowModality() == Qt::ApplicationModal;
        Out.FixedSize = dialog->minimumSize() == dialog->maximumSize();
        Out.Centred = Centred(dialog);
        Out.MaxLength = edit->maxLength();
        Act(dialog, edit);
        if (dialog->isVisible())
            dialog->reject();
    });
}

void Type(QLineEdit *Edit, const QString &Text)
{
    // keyClicks cannot type Cyrillic: send events that carry the text.
    for (const QChar c : Text)
        QTest::sendKeyEvent(QTest::Click, Edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

QPushButton *ButtonNamed(QDialog *Dialog, const QString &Text)
{
    for (QPushButton *b : Dialog->findChildren<QPushButton *>()) {
        if (b->text() == Text)
            return b;
    }
    return nullptr;
}

} // namespace

class TestInputQuery : public QObject
{
    Q_OBJECT

private slots:
    void opensPrefilledAndSelected();
    void answers_data();
    void answers();
    void acceptsAtMost255Characters();
    void aWindowKeepsItsDialog();
};

void TestInputQuery::opensPrefilledAndSelected()
{
    Seen seen;
    Drive(seen, [](QDialog *d, QLineEdit *) { d->reject(); });
    QString value = QStringLiteral("-5");
    InputQuery(QStringLiteral("Ввод целого числа"), QStringLiteral("Введите N: "), value);

    QVERIFY(seen.Shown);
    QCOMPARE(seen.Title, QStringLiteral("Ввод целого числа"));
    QCOMPARE(seen.Prompt, QStringLiteral("Введите N: "));
    QCOMPARE(seen.Text, QStringLiteral("-5"));
    QCOMPARE(seen.Selected, QStringLiteral("-5"));
    QVERIFY(seen.EditHasFocus);
    QVERIFY(seen.Modal);
    QVERIFY(seen.FixedSize);
    QVERIFY(seen.Centred);
}

// How the dialog ends, what was typed over the selected pre-fill, and what
// InputQuery then returns and leaves in Value.
void TestInputQuery::answers_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("value");

    QTest::newRow("Enter") << "Enter" << "120" << true << "120";
    QTest::newRow("OK button") << "OK" << "7" << true << "7";
    QTest::newRow("Enter with Cyrillic") << "Enter" << "сто" << true << "сто";
    QTest::newRow("Enter on empty field") << "Enter" << "" << true << "old";
    QTest::newRow("Esc") << "Esc" << "120" << false << "old";
    QTest::newRow("Cancel button") << "Cancel" << "120" << false << "old";
    QTest::newRow("closed") << "Close" << "120" << false << "old";
}

void TestInputQuery::answers()
{
    QFETCH(QString, ending);
    QFETCH(QString, typed);
    QFETCH(bool, result);
    QFETCH(QString, value);

    Seen seen;
    Drive(seen, [&](QDialog *d, QLineEdit *edit) {
        Type(edit, typed);
        if (ending == QLatin1String("Enter"))
            QTest::keyClick(edit, Qt::Key_Return);
        else if (ending == QLatin1String("Esc"))
            QTest::keyClick(edit, Qt::Key_Escape);
        else if (ending == QLatin1String("OK") || ending == QLatin1String("Cancel"))
            ButtonNamed(d, ending)->click();
        else
            d->close();
    });
    QString text = QStringLiteral("old");
    QCOMPARE(InputQuery(QStringLiteral("c"), QStringLiteral("p"), text), result);
    QVERIFY(seen.Shown);
    // Typing replaces the selected pre-fill; typing nothing keeps it.
    QCOMPARE(text, value);
}

void TestInputQuery::acceptsAtMost255Characters()
{
    Seen seen;
    Drive(seen, [](QDialog *, QLineEdit *edit) {
        Type(edit, QString(300, QLatin1Char('7')));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    QString text;
    QVERIFY(InputQuery(QStringLiteral("c"), QStringLiteral("p"), text));
    QCOMPARE(seen.MaxLength, 255);
    QCOMPARE(text, QString(255, QLatin1Char('7')));
}

// Once answered, a window's dialog is hidden, not destroyed: a screen reader
// still reading its closing asks about its objects, which must be there to
// answer. The next question opens the same dialog, centred afresh, with the
// new texts; it goes with its window.
void TestInputQuery::aWindowKeepsItsDialog()
{
    QPointer<QDialog> first;
    {
        QWidget window;
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        Seen seen;
        Drive(seen, [&](QDialog *d, QLineEdit *) {
            first = d;
            d->reject();
        });
        QString text = QStringLiteral("1");
        QVERIFY(!InputQuery(QStringLiteral("a"), QStringLiteral("p"), text));
        QVERIFY(first);
        QCOMPARE(first->parentWidget(), &window);
        QVERIFY(!first->isVisible());

        QDialog *second = nullptr;
        Drive(seen, [&](QDialog *d, QLineEdit *edit) {
            second = d;
            Type(edit, QStringLiteral("42"));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        text = QStringLiteral("7");
        QVERIFY(InputQuery(QStringLiteral("b"), QStringLiteral("q"), text));
        QCOMPARE(second, first.data());
        QCOMPARE(seen.Title, QStringLiteral("b"));
        QCOMPARE(seen.Prompt, QStringLiteral("q"));
        QCOMPARE(seen.Selected, QStringLiteral("7"));
        QVERIFY(seen.Centred);
        QCOMPARE(text, QStringLiteral("42"));
        QCOMPARE(window.findChildren<QDialog *>().size(), 1);
    }
    QVERIFY(!first);
}

int main(int argc, char *argv[])
{
    TApplication app(argc, argv);
    TestInputQuery tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_inputquery.moc"
