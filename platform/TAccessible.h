// What screen readers see of our own-painted controls. Qt knows how to
// describe its stock widgets; a label or a panel that paints its own caption
// would otherwise be an anonymous element with nothing to read.
#pragma once

#include <QAccessibleWidget>

class TAnnouncer;
class TLabel;
class TPanel;

// A label reads as static text: its accessible name if one was given, else
// its caption.
class TLabelAccessible : public QAccessibleWidget
{
public:
    explicit TLabelAccessible(TLabel *Label);
    QString text(QAccessible::Text Kind) const override;
};

// A panel with a caption reads as static text whose name says what it is
// (the widget's accessible name) and whose value and text are the caption,
// read as text: a caption such as "?!" is not a number and must never be
// turned into one. A panel without a caption is a plain pane.
class TPanelAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit TPanelAccessible(TPanel *Panel);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text Kind) const override;
    void *interface_cast(QAccessible::InterfaceType Type) override;

    // The caption as read-only text, with no caret and no selection.
    void selection(int SelectionIndex, int *StartOffset, int *EndOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int StartOffset, int EndOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int Offset, int *StartOffset, int *EndOffset) const override;

private:
    QString Caption() const;
};

// An announcer reads as a notification whose name is the text it said last.
// It belongs to its window but is not one of the window's children: nothing
// visible, nothing to reach with the keyboard or to find when exploring the
// window, only what a screen reader is told when it is shown.
class TAnnouncerAccessible : public QAccessibleObject
{
public:
    explicit TAnnouncerAccessible(TAnnouncer *Announcer);

    QAccessibleInterface *parent() const override;
    QWindow *window() const override;
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text Kind) const override;

private:
    TAnnouncer *Announcer() const;
};

// Tells screen readers that a panel's caption changed from OldCaption to
// what it shows now, so that they can read the new value.
void NotifyCaptionChanged(TPanel *Panel, const QString &OldCaption);

// The accessible-interface factory for the objects above and for forms,
// which read as windows; for QAccessible::installFactory.
QAccessibleInterface *PlatformAccessibleFactory(const QString &ClassName, QObject *Object);
