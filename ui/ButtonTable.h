// The five buttons of the button bar, one row each: everything that names a
// button reads it (the window description, the presenter keys, the enabled
// states, the tests). What each command does is in engine/RunControl.cpp.
#pragma once

#include "RunState.h"
#include "Unit1.h"

#include <QKeyCombination>
#include <QRect>

struct TButtonInfo
{
    TBitBtn *TForm1::*Button;
    const char *Name;
    // In the button bar, pixels at 96 dpi.
    QRect Place;
    const char *Caption;
    // :/glyphs/<Glyph>.bmp and its @2x drawing.
    const char *Glyph;
    void (TForm1::*OnClick)(QObject *Sender);
    // Its presenter keys (Shortcuts.cpp); Qt::Key_unknown for none.
    QKeyCombination Keys[2];
    // The keys as printed on them, for the tooltip.
    const char *KeyNames;
    // Its flag in the run state.
    bool TButtonStates::*Enabled;
};

inline constexpr TButtonInfo ButtonTable[] = {
    {&TForm1::bbStart, "bbStart", {0, 1, 81, 40}, "Start", "start", &TForm1::bbStartClick,
     {Qt::Key_F9, Qt::Key_unknown}, "F9", &TButtonStates::Start},
    {&TForm1::bbNext, "bbNext", {81, 1, 75, 40}, "Next", "next", &TForm1::bbNextClick,
     {Qt::Key_PageDown, Qt::Key_F8}, "Page Down, F8", &TButtonStates::Next},
    {&TForm1::bbStop, "bbStop", {156, 1, 75, 40}, "Stop", "stop", &TForm1::bbStopClick,
     {Qt::CTRL | Qt::Key_F2, Qt::Key_unknown}, "Ctrl+F2", &TButtonStates::Stop},
    {&TForm1::bbAuto, "bbAuto", {249, 1, 81, 40}, "Auto", "auto", &TForm1::bbAutoClick,
     {Qt::SHIFT | Qt::Key_F9, Qt::Key_unknown}, "Shift+F9", &TButtonStates::Auto},
    {&TForm1::bbPauseAuto, "bbPauseAuto", {330, 1, 81, 40}, "Pause", "pause", &TForm1::bbPauseAutoClick,
     {Qt::Key_F5, Qt::Key_unknown}, "F5", &TButtonStates::PauseAuto},
};
