// A browser: the window lives in a page (web/), which draws its caption, keeps
// its place, speaks through a live region and asks before a run is left.

#include "Environment.h"

#include "web/WebPage.h"

#include <QAccessible>
#include <QWidget>
#include <QWindow>

namespace Environment {

void BeforeQt() {}

TClassicFonts ClassicFonts()
{
    // A browser lends no fonts: the page carries Wine's Tahoma, and Liberation
    // Mono, metric-compatible with Courier New, as resources (web/WebPage.cmake);
    // of Liberation Mono only the bold, the one face of Courier New that the
    // window draws with (the screen's).
    const QString folder = QStringLiteral(":/webfonts/");
    return {{{folder + QStringLiteral("LiberationMono-Bold.ttf"), false},
             {folder + QStringLiteral("tahoma.ttf"), false},
             {folder + QStringLiteral("tahomabd.ttf"), true}},
            {{QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}}};
}

void ShowMainForm(QWidget *Form)
{
    WebPage::ShowMainForm(Form);
}

bool DrawsOwnFrame()
{
    // The page draws the caption above the window (index.html.in).
    return false;
}

Qt::WindowType FramedWindowType()
{
    return Qt::Window;
}

QMargins PlacedFrame(QWindow *Window)
{
    return Window->frameMargins();
}

bool DialogInsideWindow()
{
    // Every window of Qt's is a picture in the page: a second one gets none
    // of the keys typed until it is clicked, nor stands centred on the
    // window. Inside the window the keys go where the focus is.
    return true;
}

void DialogOpened(const QString &Caption, const QString &Prompt)
{
    WebPage::DialogOpened(Caption, Prompt);
}

void DialogClosed()
{
    WebPage::DialogClosed();
}

void AskBeforeLeaving(bool Busy)
{
    WebPage::AskBeforeLeaving(Busy);
}

void Say(QObject *Announcer, const QString &Text)
{
    if (QAccessible::isActive()) {
        QAccessibleEvent renamed(Announcer, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&renamed);
        QAccessibleEvent shown(Announcer, QAccessible::ObjectShow);
        QAccessible::updateAccessibility(&shown);
    }
    // Qt's bridge stays off until the user finds its hidden switch; the
    // page's live region speaks the text instead.
    WebPage::Say(Text);
}

} // namespace Environment
