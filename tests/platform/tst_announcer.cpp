// The announcer: what screen readers find of it, and how it keeps texts from
// piling up.

#include "TAnnouncer.h"
#include "TestForm.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>

class TestAnnouncer : public QObject
{
    Q_OBJECT

private slots:
    void readsAsANotificationOfItsWindow();
    void waitingTextsReplaceOneAnother();
    void announceDropsTheWaitingText();
};

// A notification named by its text, whose parent is the window, but which
// the window does not list among its children: nothing to find when
// exploring the window, no place in the keyboard's order.
void TestAnnouncer::readsAsANotificationOfItsWindow()
{
    QWidget window;
    auto *announcer = new TAnnouncer(&window);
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
    QWidget window;
    TAnnouncer announcer(&window);
    QStringList said;
    connect(&announcer, &TAnnouncer::Announced, this, [&said](const QString &Text) { said << Text; });

    announcer.AnnounceWhenFree(QStringLiteral("a"));
    announcer.AnnounceWhenFree(QStringLiteral("b"));
    announcer.AnnounceWhenFree(QStringLiteral("c"));
    QCOMPARE(said, QStringList{"a"});
    QCOMPARE(announcer.Text(), QStringLiteral("a"));
    QCOMPARE(announcer.Held(), QStringLiteral("c"));

    QTRY_COMPARE_WITH_TIMEOUT(said, (QStringList{"a", "c"}), TAnnouncer::SpeakingTime("a") + 5000);
    QVERIFY(announcer.Held().isEmpty());
    QCOMPARE(announcer.Text(), QStringLiteral("c"));
}

void TestAnnouncer::announceDropsTheWaitingText()
{
    QWidget window;
    TAnnouncer announcer(&window);
    QStringList said;
    connect(&announcer, &TAnnouncer::Announced, this, [&said](const QString &Text) { said << Text; });

    announcer.AnnounceWhenFree(QStringLiteral("a"));
    announcer.AnnounceWhenFree(QStringLiteral("b"));
    announcer.Announce(QStringLiteral("now"));
    QCOMPARE(said, (QStringList{"a", "now"}));
    QVERIFY(announcer.Held().isEmpty());
    // The same text twice is said twice: each is a new event.
    announcer.Announce(QStringLiteral("now"));
    QCOMPARE(said, (QStringList{"a", "now", "now"}));
}

TAPP_TEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
