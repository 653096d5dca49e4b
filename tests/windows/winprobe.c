/* Asks Windows itself about a running program and about an executable file,
 * and prints what it answers as key=value lines; the checking is done by the
 * scripts that call it. A console program in plain C, run under Wine.
 *
 *   winprobe window   EXE-NAME [TIMEOUT-MS] [zoomed]   the process's main window
 *   winprobe errorbox EXE-NAME [TIMEOUT-MS] [uia]      a box titled as EXE-NAME's stem
 *   winprobe close    EXE-NAME [TIMEOUT-MS] [box]       posts WM_CLOSE to its main window
 *                                                       (or to the box "errorbox" finds)
 *   winprobe uia      EXE-NAME [TIMEOUT-MS]             its main window's UI Automation tree,
 *                                                       read as a screen reader reads it first
 *   winprobe file     PATH-TO-EXE                       version record, manifest, icons
 *   winprobe shortcut PATH-TO-LNK                       a shortcut's target and icon
 *   winprobe regkey   HKCU|HKLM SUBKEY                  a registry key's values
 *   winprobe limited  COMMAND [ARGS...]                 runs it not elevated, waits
 *
 * EXE-NAME is the file name of the process ("Project1.exe"). With "zoomed",
 * "window" waits (up to the timeout) for the window to be maximised before it
 * answers. Exit code 0 when the thing asked about was found, 2 when not, 1 on
 * a usage error. Texts are printed in UTF-8. */

#define COBJMACROS
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <tlhelp32.h>

#include "winprobe.h"

void PrintWide(const char *Key, const wchar_t *Text)
{
    char utf8[4096];
    int n = WideCharToMultiByte(CP_UTF8, 0, Text, -1, utf8, sizeof utf8, NULL, NULL);
    if (n <= 0)
        utf8[0] = 0;
    printf("%s=%s\n", Key, utf8);
}

/* The ids of the running processes whose executable is ExeName. */
static int FindProcesses(const wchar_t *ExeName, DWORD *Ids, int Max)
{
    int count = 0;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snap == INVALID_HANDLE_VALUE)
        return 0;
    PROCESSENTRY32W entry = {.dwSize = sizeof entry};
    for (BOOL more = Process32FirstW(snap, &entry); more && count < Max; more = Process32NextW(snap, &entry)) {
        if (_wcsicmp(entry.szExeFile, ExeName) == 0)
            Ids[count++] = entry.th32ProcessID;
    }
    CloseHandle(snap);
    return count;
}

struct Search
{
    const DWORD *Ids;
    int IdCount;
    const wchar_t *Title; /* NULL: any visible window of the processes */
    HWND Skip;            /* a window not to answer */
    HWND Found;
    int Visible;          /* visible top-level windows of the processes */
};

static BOOL CALLBACK VisitWindow(HWND Window, LPARAM Param)
{
    struct Search *search = (struct Search *)Param;
    DWORD pid = 0;
    GetWindowThreadProcessId(Window, &pid);
    int ours = 0;
    for (int i = 0; i < search->IdCount; ++i)
        ours |= search->Ids[i] == pid;
    if (!ours || !IsWindowVisible(Window))
        return TRUE;
    ++search->Visible;
    if (Window == search->Skip || search->Found)
        return TRUE;
    if (search->Title) {
        wchar_t text[512];
        GetWindowTextW(Window, text, 512);
        if (wcscmp(text, search->Title) != 0)
            return TRUE;
    } else if (GetWindow(Window, GW_OWNER)) {
        return TRUE; /* an owned window is never the main one */
    }
    search->Found = Window;
    return TRUE;
}

/* Polls every 50 ms up to TimeoutMs for a visible top-level window of the
 * process ExeName, titled Title (or any unowned one when Title is NULL). */
static HWND WaitForWindow(const wchar_t *ExeName, const wchar_t *Title, DWORD TimeoutMs, int *Visible)
{
    DWORD start = GetTickCount();
    for (;;) {
        DWORD ids[16];
        int n = FindProcesses(ExeName, ids, 16);
        struct Search search = {ids, n, Title, NULL, NULL, 0};
        if (n > 0)
            EnumWindows(VisitWindow, (LPARAM)&search);
        if (search.Found) {
            if (Visible)
                *Visible = search.Visible;
            return search.Found;
        }
        if (GetTickCount() - start >= TimeoutMs)
            return NULL;
        Sleep(50);
    }
}

static DWORD ParseTimeout(int Argc, wchar_t **Argv, int Index)
{
    return Argc > Index ? (DWORD)_wtoi(Argv[Index]) : 20000;
}

static int ProbeWindow(int Argc, wchar_t **Argv)
{
    DWORD timeout = ParseTimeout(Argc, Argv, 3);
    int wantZoomed = Argc > 4 && wcscmp(Argv[4], L"zoomed") == 0;
    int visible = 0;
    HWND window = WaitForWindow(Argv[2], NULL, timeout, &visible);
    if (!window) {
        printf("window=none\n");
        return 2;
    }
    if (wantZoomed) {
        DWORD start = GetTickCount();
        while (!IsZoomed(window) && GetTickCount() - start < timeout)
            Sleep(50);
    }
    printf("window=found\n");
    printf("visible_top_level_windows=%d\n", visible);
    PrintWindowFacts(window);
    return 0;
}

/* The stem of an executable's name: what the platform titles its boxes with. */
static void ExeStem(const wchar_t *ExeName, wchar_t *Stem, size_t Size)
{
    wcsncpy(Stem, ExeName, Size - 1);
    Stem[Size - 1] = 0;
    wchar_t *dot = wcsrchr(Stem, L'.');
    if (dot)
        *dot = 0;
}

static int ProbeErrorBox(int Argc, wchar_t **Argv)
{
    DWORD timeout = ParseTimeout(Argc, Argv, 3);
    wchar_t stem[MAX_PATH];
    ExeStem(Argv[2], stem, MAX_PATH);
    HWND box = WaitForWindow(Argv[2], stem, timeout, NULL);
    if (!box) {
        printf("box=none\n");
        return 2;
    }
    printf("box=found\n");
    PrintBoxFacts(box, Argc > 4 && wcscmp(Argv[4], L"uia") == 0);
    return 0;
}

static int ProbeAutomation(int Argc, wchar_t **Argv)
{
    HWND window = WaitForWindow(Argv[2], NULL, ParseTimeout(Argc, Argv, 3), NULL);
    if (!window) {
        printf("window=none\n");
        return 2;
    }
    printf("window=found\n");
    PrintAutomationTree(window);
    return 0;
}

static int CloseWindow_(int Argc, wchar_t **Argv)
{
    wchar_t stem[MAX_PATH];
    ExeStem(Argv[2], stem, MAX_PATH);
    int box = Argc > 4 && wcscmp(Argv[4], L"box") == 0;
    HWND window = WaitForWindow(Argv[2], box ? stem : NULL, ParseTimeout(Argc, Argv, 3), NULL);
    if (!window) {
        printf("window=none\n");
        return 2;
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    printf("closed=1\n");
    return 0;
}

/* A command line of the arguments, those with blanks in quotes. */
static const wchar_t *JoinArguments(int Count, wchar_t **Arguments)
{
    static wchar_t line[4096];
    line[0] = 0;
    for (int i = 0; i < Count; ++i) {
        int quote = wcschr(Arguments[i], L' ') != NULL;
        if (wcslen(line) + wcslen(Arguments[i]) + 4 >= 4096)
            break;
        if (i)
            wcscat(line, L" ");
        if (quote)
            wcscat(line, L"\"");
        wcscat(line, Arguments[i]);
        if (quote)
            wcscat(line, L"\"");
    }
    return line;
}

int wmain(int Argc, wchar_t **Argv)
{
    /* Our own answers must not be scaled by Windows. */
    SetProcessDPIAware();
    if (Argc >= 3 && wcscmp(Argv[1], L"window") == 0)
        return ProbeWindow(Argc, Argv);
    if (Argc >= 3 && wcscmp(Argv[1], L"errorbox") == 0)
        return ProbeErrorBox(Argc, Argv);
    if (Argc >= 3 && wcscmp(Argv[1], L"close") == 0)
        return CloseWindow_(Argc, Argv);
    if (Argc >= 3 && wcscmp(Argv[1], L"uia") == 0)
        return ProbeAutomation(Argc, Argv);
    if (Argc >= 3 && wcscmp(Argv[1], L"file") == 0)
        return ProbeFile(Argv[2]);
    if (Argc >= 3 && wcscmp(Argv[1], L"shortcut") == 0)
        return ProbeShortcut(Argv[2]);
    if (Argc >= 4 && wcscmp(Argv[1], L"regkey") == 0)
        return ProbeRegistryKey(Argv[2], Argv[3]);
    if (Argc >= 3 && wcscmp(Argv[1], L"limited") == 0)
        return RunNotElevated(JoinArguments(Argc - 2, Argv + 2));
    fprintf(stderr, "usage: winprobe window|errorbox|close|uia EXE-NAME [TIMEOUT-MS] [zoomed|box] | file|shortcut PATH |\n"
                    "       regkey HKCU|HKLM SUBKEY | limited COMMAND...\n");
    return 1;
}
