// Makes the classic Windows face Tahoma available by name where the system
// lacks it, and measures text lines the way the classic toolkit does.
#pragma once

#include <QStringList>

#include <QPoint>

class QFont;
class QRect;
class QString;

// Registers the environment's stand-ins for Tahoma and Courier New
// (Environment::ClassicFonts) when the system has no Tahoma. Returns the
// files it registered.
QStringList LoadClassicFonts();

// The vertical metrics a classic Windows label lays text out by: the cell
// runs from the font's Windows ascent above the baseline to its Windows
// descent below, each rounded to whole pixels, with no leading. Qt prefers a
// font's typographic metrics where the font asks for them, which for Tahoma
// gives a 24 px line at 24 px where the classic toolkit gives 29 px.
struct TTextMetric
{
    int Ascent = 0;
    int Descent = 0;
    int Height() const { return Ascent + Descent; }
};

TTextMetric TextMetric(const QFont &Font);

// Where one line of Text starts (the left end of its baseline) when it is
// placed in Box the classic way: left, right or centred across, at the top or
// centred down, the cell of TextMetric and not Qt's line box.
QPoint TextOrigin(const QRect &Box, Qt::Alignment Align, const QFont &Font, const QString &Text);
