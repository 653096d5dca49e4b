// Windows' own API, for the few places that ask Windows directly: without
// the min and max macros and the parts of it that are seldom used. Empty on
// other systems.
#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif
