/* The parts of the test helper winprobe (see winprobe.c). */
#pragma once

#include <windows.h>

/* Prints "Key=Text" with Text in UTF-8. */
void PrintWide(const char *Key, const wchar_t *Text);

/* A top-level window: style, icons, owner, sizes, place, state. */
void PrintWindowFacts(HWND Window);

/* A message box: its frame, its native parts, the colours of its icon and,
 * with Automation, its parts as UI Automation reports them. */
void PrintBoxFacts(HWND Box, int Automation);

/* An executable: version record, manifest and icon group. Returns the exit
 * code: 0 when the file could be read. */
int ProbeFile(const wchar_t *Path);

/* A shortcut: the target, working folder and icon the shell reads from it. */
int ProbeShortcut(const wchar_t *Path);

/* A registry key's values under HKCU or HKLM (the 64-bit view). */
int ProbeRegistryKey(const wchar_t *Root, const wchar_t *SubKey);

/* Runs a command line as the user's programs run when started normally (not
 * "as administrator"): with the limited token of an elevated administrator.
 * Waits for it and prints its exit code. */
int RunNotElevated(const wchar_t *CommandLine);

/* The window's UI Automation tree: "uia_element=DEPTH|CONTROL-TYPE|NAME". */
void PrintAutomationTree(HWND Window);
