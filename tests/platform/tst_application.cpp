// An error that escapes an event handler is shown in the standard error box
// and the program goes on.

#include "TApplication.h"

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

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void errorInHandlerIsShownAndProgramGoesOn();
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
    QVERIFY(seen.Seen);
    QCOMPARE(seen.Icon, QMessageBox::Critical);
    QCOMPARE(seen.Text, QStringLiteral("Not enough timers available"));
    QCOMPARE(seen.Title, Application->Title());
    QCOMPARE(seen.Buttons, 1);

    // The next click is handled as usual.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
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
