#include "TMemo.h"

#include <QScrollBar>
#include <QTextCursor>

void TMemoLines::Clear()
{
    FLines.clear();
    Changed();
}

void TMemoLines::Add(const QString &Line)
{
    FLines.append(Line);
    Changed();
}

void TMemoLines::Put(int Index, const QString &Line)
{
    if (Index < 0 || Index >= Count())
        return;
    FLines[Index] = Line;
    Changed();
}

void TMemoLines::SetText(const QStringList &Lines)
{
    FLines = Lines;
    Changed();
}

void TMemoLines::Changed()
{
    FMemo.setPlainText(FLines.join(QLatin1Char('\n')));
    // Like a console, the newest line stays in view.
    FMemo.moveCursor(QTextCursor::End);
    FMemo.ensureCursorVisible();
}

TMemo::TMemo(QWidget *Parent)
    : QPlainTextEdit(Parent)
{
    // The classic edit's client edge: two pixels, sunken, drawn from the
    // palette's shadow and highlight roles rather than the style's frame.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    document()->setDocumentMargin(1);
    setUndoRedoEnabled(false);
}

void TMemo::SetScrollBars(TScrollStyle Value)
{
    const bool horizontal = Value == TScrollStyle::Horizontal || Value == TScrollStyle::Both;
    const bool vertical = Value == TScrollStyle::Vertical || Value == TScrollStyle::Both;
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void TMemo::SetWordWrap(bool Value)
{
    setLineWrapMode(Value ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void TMemo::SetColor(const QColor &Value)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Value);
    setPalette(pal);
}

void TMemo::SetFontColor(const QColor &Value)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Text, Value);
    setPalette(pal);
}
