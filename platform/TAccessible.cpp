#include "TAccessible.h"

#include "TAnnouncer.h"
#include "TForm.h"
#include "TLabel.h"
#include "TPanel.h"

TLabelAccessible::TLabelAccessible(TLabel *Label)
    : QAccessibleWidget(Label, QAccessible::StaticText)
{
}

QString TLabelAccessible::text(QAccessible::Text Kind) const
{
    if (Kind == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const TLabel *>(widget())->Caption();
    return QAccessibleWidget::text(Kind);
}

TPanelAccessible::TPanelAccessible(TPanel *Panel)
    : QAccessibleWidget(Panel)
{
}

QString TPanelAccessible::Caption() const
{
    return static_cast<const TPanel *>(widget())->Caption();
}

QAccessible::Role TPanelAccessible::role() const
{
    return Caption().isEmpty() ? QAccessible::Pane : QAccessible::StaticText;
}

QString TPanelAccessible::text(QAccessible::Text Kind) const
{
    if (Kind == QAccessible::Value)
        return Caption();
    return QAccessibleWidget::text(Kind);
}

// Offers the text interface under the same condition that makes the role static text, so the two
// agree. The cast matters: the result is a bare void pointer, and the text interface is a second
// base class with an address of its own inside the object.
void *TPanelAccessible::interface_cast(QAccessible::InterfaceType Type)
{
    if (Type == QAccessible::TextInterface && !Caption().isEmpty())
        return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(Type);
}

void TPanelAccessible::selection(int, int *StartOffset, int *EndOffset) const
{
    *StartOffset = 0;
    *EndOffset = 0;
}

QString TPanelAccessible::text(int StartOffset, int EndOffset) const
{
    const QString caption = Caption();
    // A negative or too large end means the end of the caption. This has to come before the start
    // is checked against it: for "1234", 1 to -1 gives "234", and 5 to -1 gives nothing.
    if (EndOffset < 0 || EndOffset > caption.size())
        EndOffset = static_cast<int>(caption.size());
    if (StartOffset < 0 || StartOffset > EndOffset)
        return {};
    return caption.mid(StartOffset, EndOffset - StartOffset);
}

int TPanelAccessible::characterCount() const
{
    return static_cast<int>(Caption().size());
}

QString TPanelAccessible::attributes(int Offset, int *StartOffset, int *EndOffset) const
{
    *StartOffset = Offset;
    *EndOffset = Offset;
    return {};
}

TAnnouncerAccessible::TAnnouncerAccessible(TAnnouncer *Announcer)
    : QAccessibleObject(Announcer)
{
}

TAnnouncer *TAnnouncerAccessible::Announcer() const
{
    return static_cast<TAnnouncer *>(object());
}

QAccessibleInterface *TAnnouncerAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(Announcer()->Window());
}

// Goes through the top-level widget, since a child widget usually has no native window of its own.
QWindow *TAnnouncerAccessible::window() const
{
    return Announcer()->Window()->window()->windowHandle();
}

QString TAnnouncerAccessible::text(QAccessible::Text Kind) const
{
    return Kind == QAccessible::Name ? Announcer()->Text() : QString();
}

void NotifyCaptionChanged(TPanel *Panel, const QString &OldCaption)
{
    if (!QAccessible::isActive() || Panel->Caption() == OldCaption)
        return;
    // The change of the text only. On Windows Qt's UI Automation bridge turns
    // it into a text-changed event, which a client that asks for it gets and
    // NVDA speaks only for live text (terminals); a value change would be
    // raised as a notification of its own, "most recent, important", which
    // NVDA answers by cutting off what it is saying: the step's sentence.
    // Qt's AT-SPI bridge knows a value change only of a control with a
    // numeric value, which a caption is not.
    QAccessibleTextUpdateEvent text(Panel, 0, OldCaption, Panel->Caption());
    QAccessible::updateAccessibility(&text);
}

// Qt asks with the object's own class name first and then with those of its base classes, so a
// subclass of TPanel still arrives here as "TPanel". The casts rely on the name alone. Null leaves
// the object to Qt's other factories.
QAccessibleInterface *PlatformAccessibleFactory(const QString &ClassName, QObject *Object)
{
    if (ClassName == QLatin1String("TPanel"))
        return new TPanelAccessible(static_cast<TPanel *>(Object));
    if (ClassName == QLatin1String("TAnnouncer"))
        return new TAnnouncerAccessible(static_cast<TAnnouncer *>(Object));
    if (ClassName == QLatin1String("TLabel"))
        return new TLabelAccessible(static_cast<TLabel *>(Object));
    // A plain top-level widget would pass for an anonymous filler; a form is
    // the application's window, read by its title.
    if (ClassName == QLatin1String("TForm"))
        return new QAccessibleWidget(static_cast<TForm *>(Object), QAccessible::Window);
    return nullptr;
}
