// The announcer: what screen readers find of it, and how it keeps texts from
// piling up.

#include "TAnnouncer.h"
#include "TestForm.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>

namespace {

// A pace of round figures: a text of N letters takes 1000 + 100 N ms.
constexpr TSpeechPace Pace{.Notification = 1000, .PerLetter = 100, .PerDigit = 300, .PerSymbol = 200};

// An announcer of a window, and what it has said.
struct Listened
{
    Listened() { QObject::connect(&Announcer, &TAnnouncer::Announced, [this](const QString &Text) { Said << Text; }); }

    QWidget Window;
    TAnnouncer Announcer{&Window, Pace};
    QStringList Said;
};

} // namespace

class TestAnnouncer : public QObject
{
    Q_OBJECT

private slots:
    void readsAsANotificationOfItsWindow();
    void waitingTextsReplaceOneAnother();
    void announceDropsTheWaitingText();
    void speakingTime_data();
    void speakingTime();
};

// A notification named by its text, whose parent is the window, but which
// the window does not list among its children: nothing to find when
// exploring the window, no place in the keyboard's order.
void TestAnnouncer::readsAsANotificationOfItsWindow()
{
    QWidget window;
    auto *announcer = new TAnnouncer(&window, Pace);
    announcer->Announce(QStringLiteral("Строка 7: n2 := 0;"));

    QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(announcer);
    QVERIFY(notification);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("Строка 7: n2 := 0;"));
    QVERIFY(notification->text(QAccessible::Description).isEmpty());
    QVERIFY(!notification->state().invisible);
    QVERIFY(!notification->state().focusable);
    QCOMPARE(notification->childCount(), 0);

    QAccessibleInterface *parent = notification->parent();
    QVERIFY(parent);
    QCOMPARE(parent->object(), &window);
    QCOMPARE(parent->indexOfChild(notification), -1);
    QCOMPARE(parent->childCount(), 0);
}

void TestAnnouncer::waitingTextsReplaceOneAnother()
{
    Listened listened;
    TAnnouncer &announcer = listened.Announcer;
    announcer.AnnounceWhenFree(QStringLiteral("a"));
    announcer.AnnounceWhenFree(QStringLiteral("b"));
    announcer.AnnounceWhenFree(QStringLiteral("c"));
    QCOMPARE(listened.Said, QStringList{"a"});
    QCOMPARE(announcer.Text(), QStringLiteral("a"));
    QCOMPARE(announcer.Held(), QStringLiteral("c"));

    QTRY_COMPARE_WITH_TIMEOUT(listened.Said, (QStringList{"a", "c"}), announcer.SpeakingTime("a") + 5000);
    QVERIFY(announcer.Held().isEmpty());
    QCOMPARE(announcer.Text(), QStringLiteral("c"));
}

void TestAnnouncer::announceDropsTheWaitingText()
{
    Listened listened;
    TAnnouncer &announcer = listened.Announcer;
    announcer.AnnounceWhenFree(QStringLiteral("a"));
    announcer.AnnounceWhenFree(QStringLiteral("b"));
    announcer.Announce(QStringLiteral("now"));
    QCOMPARE(listened.Said, (QStringList{"a", "now"}));
    QVERIFY(announcer.Held().isEmpty());
    // The same text twice is said twice: each is a new event.
    announcer.Announce(QStringLiteral("now"));
    QCOMPARE(listened.Said, (QStringList{"a", "now", "now"}));
}

void TestAnnouncer::speakingTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("time");

    QTest::newRow("nothing: the word for a notification") << "" << 1000;
    QTest::newRow("letters, any script") << "abЖ" << 1300;
    QTest::newRow("digits") << "12" << 1600;
    QTest::newRow("symbols") << ":=;" << 1600;
    QTest::newRow("blanks, commas and full stops are free") << " ,.\t" << 1000;
    QTest::newRow("a sentence") << "Строка 8." << 1000 + 6 * 100 + 300;
    // Ten million symbols would add up past the largest int; the time
    // stops at ten minutes instead.
    QTest::newRow("huge: ten minutes at most") << QString(10'000'000, QLatin1Char(':')) << 600000;
}

void TestAnnouncer::speakingTime()
{
    QFETCH(QString, text);
    QFETCH(int, time);
    QWidget window;
    const TAnnouncer announcer(&window, Pace);
    QCOMPARE(announcer.SpeakingTime(text), time);
}

TAPP_TEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
