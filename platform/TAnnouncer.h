// Says a short text through the screen reader, whatever has the keyboard
// focus and without moving it.
//
// A screen reader speaks what happens to the focused control; a change
// elsewhere in the window (a label's new text, another control's new name)
// is not spoken. What it does speak at once, wherever it happens, is a
// notification that appears: the announcer is an invisible object of that
// role, owned by a window, whose name is the text and which is shown afresh
// for each text. Orca queues what it is told this way behind what it is
// saying, so texts said faster than it can speak pile up: AnnounceWhenFree
// waits until the last text has had time to be spoken, keeping only the
// newest one meanwhile.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

// How long a screen reader takes to say a text, in milliseconds: its own
// word for a notification, then each letter, each digit and each symbol
// other than a blank, a comma or a full stop. The program fits it to the
// voice and language it is heard in.
struct TSpeechPace
{
    int Notification = 0;
    int PerLetter = 0;
    int PerDigit = 0;
    int PerSymbol = 0;
};

class TAnnouncer : public QObject
{
    Q_OBJECT

public:
    // Speaks for Window, which owns it, at Pace.
    TAnnouncer(QWidget *Window, const TSpeechPace &Pace);

    QWidget *Window() const;
    // The text said last, which is also the announcer's accessible name.
    QString Text() const { return FText; }
    // The text waiting for the last one to be spoken; empty when none waits.
    QString Held() const { return FHeld; }

    // Says Text now, and drops a text that was waiting.
    void Announce(const QString &Text);
    // Says Text now if the last text has had time to be spoken; otherwise
    // keeps it until then, in place of any text that was waiting.
    void AnnounceWhenFree(const QString &Text);

    // How long a screen reader takes to say Text at the announcer's pace,
    // its own word for a notification included. In milliseconds, ten
    // minutes at the most.
    int SpeakingTime(const QString &Text) const;

signals:
    // Text has just been handed to screen readers.
    void Announced(const QString &Text);

private:
    void Say(const QString &Text);
    void Free();

    TSpeechPace FPace;
    QString FText;
    QString FHeld;
    // Runs while the last text is probably still being spoken.
    QTimer FSpeaking;
};
