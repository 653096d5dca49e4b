// The window's caption and client size, named here alone: the description
// sets them, the build reads them from this file for the web page
// (app/CMakeLists.txt, one definition a line as below), and the tests
// compare with them.
#pragma once

inline constexpr char WindowCaption[] = "Циклы с условием. Перестановка цифр в числе в обратном порядке.";
inline constexpr int WindowWidth = 854;
inline constexpr int WindowHeight = 541;
