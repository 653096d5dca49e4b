/*
 * Paces texts with one single-shot timer: Say starts it for the estimated speaking time,
 * AnnounceWhenFree holds a text while it runs, and Free says the held text when it fires.
 */
#include "TAnnouncer.h"

#include "Environment.h"

#include <QWidget>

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
    // At a pace of 500, 40, 90 and 200, "B7, ?" takes 500 + 40 + 90 + 200 = 830 ms.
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
    // Copied and emptied before Say, since a slot on Announced may hold a new text, which clearing
    // afterwards would lose.
    const QString next = FHeld;
    FHeld.clear();
    Say(next);
}

void TAnnouncer::Say(const QString &Text)
{
    FText = Text;
    // Restarts a timer still running, so only the newest text's time counts.
    FSpeaking.start(SpeakingTime(Text));
    // Shown anew for every text, even the same one twice.
    Environment::Say(this, Text);
    emit Announced(Text);
}
