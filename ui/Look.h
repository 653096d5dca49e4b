// The look of the window: every colour and font of its design, named once.
// The window description, the code rows of FormCreate, the code view and
// the memory cells all take theirs from here. Fonts are given by character
// height in pixels at 96 dpi.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <QWidget>

namespace Look {

// The code view: white columns, the row being executed on yellow, the loop's
// rows in blue and the others in black; the line numbers in very light grey.
inline constexpr QColor CodeBackground{0xFF, 0xFF, 0xFF};
inline constexpr QColor CurrentLineBackground{0xFF, 0xFF, 0x00};
inline constexpr QColor LoopText{0x00, 0x00, 0xFF};
inline constexpr QColor PlainText{0x00, 0x00, 0x00};
inline constexpr QColor LineNumberText{0xE9, 0xE9, 0xE9};

// The memory cells: the background of each state, and the value in maroon.
inline constexpr QColor CellReadBackground{0xFF, 0xC2, 0x80};
inline constexpr QColor CellWrittenBackground{0xFF, 0xFF, 0x00};
inline constexpr QColor CellText{0x80, 0x00, 0x00};
// Idle is the system's tooltip background, as the cell's palette has it.
inline QColor CellIdleBackground(const QWidget &Cell)
{
    return Cell.palette().color(QPalette::ToolTipBase);
}

// The screen's paper.
inline constexpr QColor ScreenBackground{0xFF, 0xFB, 0xF0};

inline QFont Face(const QString &Family, int PixelSize, bool Bold = false)
{
    QFont font(Family);
    font.setPixelSize(PixelSize);
    font.setBold(Bold);
    return font;
}

inline QFont Tahoma(int PixelSize, bool Bold = false)
{
    return Face(QStringLiteral("Tahoma"), PixelSize, Bold);
}

// The window's own font, which every control without one of its own takes.
inline QFont WindowFont()
{
    return Tahoma(11);
}
// "Память:" and "Экран:" above the cells and the screen.
inline QFont HeadingFont()
{
    return Tahoma(19);
}
// "N:", "A:" and "N2:" above the cells.
inline QFont CellNameFont()
{
    return Tahoma(24, true);
}
// A cell's value.
inline QFont CellFont()
{
    return Tahoma(40, true);
}
// A code row, and the line number beside it.
inline QFont CodeRowFont()
{
    return Tahoma(24, true);
}
// The program text on the second tab.
inline QFont ProgramTextFont()
{
    return Tahoma(24);
}
// The screen, a console's fixed-pitch face.
inline QFont ScreenFont()
{
    return Face(QStringLiteral("Courier New"), 27, true);
}

} // namespace Look
