#include "TMemo.h"

#include "Fonts.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextFrame>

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
    FMemo.SetLines(FLines);
}

TMemo::TMemo(QWidget *Parent)
    : QTextEdit(Parent)
{
    setAcceptRichText(false);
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
    setLineWrapMode(Value ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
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

void TMemo::SetLines(const QStringList &Lines)
{
    // One edit: the new text and its line metrics are laid out once.
    QTextCursor edit(document());
    edit.beginEditBlock();
    setPlainText(Lines.join(QLatin1Char('\n')));
    ApplyLineMetrics();
    edit.endEditBlock();
    // Like a console, the newest line stays in view.
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
}

// Qt sets Tahoma's lines by its typographic metrics, 24 px apart at 24 px,
// where the classic edit control uses the Windows ascent and descent, 29 px.
// Every line gets that fixed height, and the whole text moves by the
// difference in ascent (down for Tahoma, up within the margin for Liberation
// Mono) so that each baseline lands where it would there.
void TMemo::ApplyLineMetrics()
{
    const TTextMetric metric = TextMetric(font());
    QTextFrameFormat frame = document()->rootFrame()->frameFormat();
    frame.setTopMargin(qMax(0.0, document()->documentMargin() + metric.Ascent - fontMetrics().ascent()));
    document()->rootFrame()->setFrameFormat(frame);

    QTextBlockFormat block;
    block.setLineHeight(metric.Height(), QTextBlockFormat::FixedHeight);
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(block);
}

void TMemo::changeEvent(QEvent *Event)
{
    QTextEdit::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        ApplyLineMetrics();
}
