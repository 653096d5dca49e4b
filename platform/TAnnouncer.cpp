#include "TAnnouncer.h"

#include <QAccessible>
#include <QWidget>

#ifdef Q_OS_WASM
#include "WebPage.h"
#endif

TAnnouncer::TAnnouncer(QWidget *Window)
    : QObject(Window)
{
    setObjectName(QStringLiteral("Announcer"));
    FSpeaking.setSingleShot(true);
    connect(&FSpeaking, &QTimer::timeout, this, &TAnnouncer::Free);
}

QWidget *TAnnouncer::Window() const
{
    return static_cast<QWidget *>(parent());
}

int TAnnouncer::SpeakingTime(const QString &Text)
{
    // Fitted to Orca 43 speaking through espeak-ng's Russian voice at their
    // default rate and punctuation level, then made a tenth slower: a second
    // for the word "notification" (a Russian one is long), then each letter,
    // each digit (numbers are spoken as words) and each symbol other than
    // a comma or a full stop (spoken by its name).
    constexpr int WordForNotification = 1200;
    constexpr int PerLetter = 120;
    constexpr int PerDigit = 400;
    constexpr int PerSymbol = 450;
    // A text long enough to say for ten minutes is said as one that long,
    // and the sum cannot overflow.
    constexpr int Longest = 600000;
    int time = WordForNotification;
    for (const QChar c : Text) {
        if (c.isLetter())
            time += PerLetter;
        else if (c.isDigit())
            time += PerDigit;
        else if (!c.isSpace() && c != QLatin1Char(',') && c != QLatin1Char('.'))
            time += PerSymbol;
        if (time >= Longest)
            return Longest;
    }
    return time;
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
        // Shown anew for every text, even the same one twice: that is what
        // AT-SPI screen readers speak.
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
