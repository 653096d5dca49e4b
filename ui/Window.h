// The window's caption and client size, named here alone: the description
// sets them, and the build (Window.cmake) and the tests' scripts
// (tests/common/window_facts.sh, tests/web/web_test.py) read them from this
// file, one definition a line as below; the Qt tests include it.
#pragma once

inline constexpr char WindowCaption[] = "Циклы с условием. Перестановка цифр в числе в обратном порядке.";
inline constexpr int WindowWidth = 854;
inline constexpr int WindowHeight = 541;
