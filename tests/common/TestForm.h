// The window as tests see it: the protected operations opened up, and what
// is on screen read back as plain values.
#pragma once

#include "TApplication.h"
#include "Unit1.h"

#include <QStringList>
#include <QTest>

Q_DECLARE_METATYPE(TLineSet)

class TestForm : public TForm1
{
public:
    using TForm1::DoStep;
    using TForm1::HighlightLine;
    using TForm1::MarkCellIdle;
    using TForm1::MarkCellRead;
    using TForm1::MarkCellWritten;
    using TForm1::MarkLoopLines;
    using TForm1::SetCellState;
    using TForm1::SetCellValue;
    using TForm1::announcer;
    using TForm1::codeRows;
    using TForm1::isAuto;
    using TForm1::nextStep;

    // Line numbers whose row has the highlight colour, and those whose text
    // has the loop colour.
    QList<int> HighlightedLines() const;
    QList<int> LoopLines() const;

    // The state code a cell's background shows: -1, 0, 1, or 2 for none.
    int CellState(const TPanel *Cell) const;
    QString CellText(const TPanel *Cell) const;

    QStringList ScreenLines() const;

    // Enabled flags of Start, Next, Stop, Auto and Pause as a string of
    // '1' and '0', in that order: "10010" after creation.
    QString Buttons() const;

    // A click on the button of that caption (Start, Next, Stop, Auto,
    // Pause), or with "Tick" a tick of Timer1.
    void Press(const QString &Command);

    // The sentence for screen readers about the latest step: the one
    // waiting to be said, else the one said last.
    QString LatestNews() const;

    // What Stop resets, as one text: the buttons, the next step, the mode,
    // Timer1, the marked lines and the cells. Compare it with AsStopLeaves.
    QString RunState() const;
    // The RunState that Stop leaves, that every run ends in and that a fresh
    // window shows, written out rather than read back.
    static inline const QString AsStopLeaves
        = QStringLiteral("buttons 10010, step 0, by hand, Timer1 off, highlighted -, loop -, "
                         "z_n ?! idle, z_a ?! idle, z_n2 ?! idle");

    // The window as rendered, and where a control lands on it.
    QImage Shot() { return grab().toImage(); }
    QRect On(const QWidget *Control) const { return {Control->mapTo(this, QPoint()), Control->size()}; }
};

// Like QTEST_MAIN, but with the program's own application object.
#define TAPP_TEST_MAIN(TestObject)                                                                                     \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        TApplication app(argc, argv);                                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestObject tc;                                                                                                 \
        QTEST_SET_MAIN_SOURCE_PATH                                                                                     \
        return QTest::qExec(&tc, argc, argv);                                                                          \
    }
