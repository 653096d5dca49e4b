// The window as tests see it: the protected operations opened up, the run's
// state as the engine left it, and the buttons pressed as a user presses them.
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
    using TForm1::NewsText;
    using TForm1::SetCellState;
    using TForm1::SetCellValue;
    using TForm1::announcer;
    using TForm1::codeRows;
    using TForm1::isAuto;
    using TForm1::nextStep;
    using TForm1::state;

    // The current line (none or one), and the lines coloured as the loop.
    QList<int> HighlightedLines() const;
    QList<int> LoopLines() const;

    TCellMark Mark(TCell Cell) const { return state().Cell(Cell).Mark; }
    QString Value(TCell Cell) const { return state().Cell(Cell).Value; }

    QStringList ScreenLines() const { return state().Screen; }

    // Enabled flags of Start, Next, Stop, Auto and Pause as a string of
    // '1' and '0', in that order: "10010" after creation.
    QString Buttons() const;

    // A click on the button of that caption (Start, Next, Stop, Auto,
    // Pause), as a user clicks it: a disabled button does nothing. With
    // "Tick", a tick of Timer1.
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
