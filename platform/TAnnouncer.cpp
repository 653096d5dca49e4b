#include "TAnnouncer.h"

#include <QAccessible>
#include <QWidget>

#ifdef Q_OS_WASM
#include "WebPage.h"
#endif

TAnnouncer::TAnnouncer(QWidget *Window, const TSpeechPace &Pace)
    : QObject(Window)
    , FPace(Pace)
{
    setObjectName(QStringLiteral("Announcer"));
    FSpeaking.setSingleShot(true);
    connect(&FSpeaking, &QTimer::timeout, this, &TAnnouncer::Free);
}

QWidget *TAnnouncer::Window() const
{
    return static_cast<QWidget *>(parent());
}

int TAnnouncer::SpeakingTime(const QString &Text) const
{
    // A text long enough to say for ten minutes is said as one that long.
    constexpr qint64 Longest = 600000;
    qint64 time = FPace.Notification;
    for (const QChar c : Text) {
        if (c.isLetter())
            time += FPace.PerLetter;
        else if (c.isDigit())
            time += FPace.PerDigit;
        else if (!c.isSpace() && c != QLatin1Char(',') && c != QLatin1Char('.'))
            time += FPace.PerSymbol;
        if (time >= Longest)
            return Longest;
    }
    return static_cast<int>(time);
}

void TAnnouncer::Announce(const QString &Text)
{
    FHeld.clear();
    Say(Text);
}

void TAnnouncer::AnnounceWhenFree(const QString &Text)
{
    if (FSpeaking.isActive())
        FHeld = Text;
    else
        Say(Text);
}

void TAnnouncer::Free()
{
    if (FHeld.isEmpty())
        return;
    const QString next = FHeld;
    FHeld.clear();
    Say(next);
}

void TAnnouncer::Say(const QString &Text)
{
    FText = Text;
    FSpeaking.start(SpeakingTime(Text));
    if (QAccessible::isActive()) {
        // The announcer is shown anew for every text, even the same one
        // twice, and over AT-SPI its name changes just before.
        //
        // The showing is what Orca speaks: its default script, on
        // object:state-changed:showing of an object in the notification role,
        // says the role and the object's name (onShowingChanged in Orca 43,
        // on_showing_changed and getNotificationContent in Orca 48).
        //
        // The name change is what makes Orca 48 read the new name rather than
        // the first one. Orca reads names through libatspi, which keeps the
        // name of each object once read and forgets or replaces it only on an
        // object:property-change:accessible-name event from that object
        // (cache_process_property_change in at-spi2-core's
        // atspi-event-listener.c). Orca 43 told libatspi not to keep names of
        // the applications it reads (its default script sets each one's
        // cache mask without NAME), so each showing read the name afresh;
        // Orca 48 no longer does, and without the event it says the
        // announcer's first text for ever. Qt's bridge (atspiadaptor.cpp)
        // sends that event on NameChanged: Qt 6.4 with the object's path as
        // its data, which libatspi takes for "name unknown" and reads the
        // name again; Qt 6.8 with the new name itself, which libatspi keeps.
        // Either way the name is new by the time Orca handles the showing:
        // libatspi applies the change as the signal arrives, and the two
        // signals go out in this order on one connection. Orca speaks a name
        // change only of the object with the focus or of the active window,
        // so the change alone says nothing.
#ifndef Q_OS_WIN
        QAccessibleEvent renamed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
#endif
        QAccessibleEvent shown(this, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
#ifdef Q_OS_WIN
        // Qt's UI Automation bridge ignores a shown object, but turns a
        // value change that carries a text into a notification, the newest
        // replacing any not yet spoken. The AT-SPI bridge would only warn
        // that a notification has no value.
        QAccessibleValueChangeEvent value(this, Text);
        QAccessible::updateAccessibility(&value);
#endif
    }
#ifdef Q_OS_WASM
    // In a browser Qt's bridge stays off until the user finds its hidden
    // switch; the page's live region speaks the text instead.
    WebPage::Say(Text);
#endif
    emit Announced(Text);
}
