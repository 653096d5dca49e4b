/* What Windows says about a running top-level window. */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>

#include "winprobe.h"

/* Prints one snapshot of a window as key=value lines: texts, styles, icons, DPI, geometry and show
   state, each asked from Windows in turn. PrintWindowFacts drives it and the helpers above it
   format or fetch single answers; nothing is kept between calls, so a window that changes
   meanwhile can give lines from different moments. */
static void PrintFlag(const char *Key, LONG_PTR Style, LONG_PTR Bits)
{
    /* Compares with all of Bits because WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME; a
       window with only a border prints 0. */
    printf("%s=%d\n", Key, (Style & Bits) == Bits);
}

static void PrintRect(const char *Key, RECT Rect)
{
    /* Prints position and size, not the corners: 100, 50, 954, 591 becomes "100 50 854 541". */
    printf("%s=%ld %ld %ld %ld\n", Key, Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top);
}

/* Windows 10's per-window DPI, or the screen's where it is missing. */
static UINT WindowDpi(HWND Window)
{
    typedef UINT(WINAPI * DpiForWindow)(HWND);
    /* Looked up at run time so that the program still starts where user32.dll lacks this function. */
    DpiForWindow get = (DpiForWindow)(void *)GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    if (get)
        return get(Window);
    HDC dc = GetDC(Window);
    UINT dpi = (UINT)GetDeviceCaps(dc, LOGPIXELSX);
    ReleaseDC(Window, dc);
    return dpi;
}

/* A window's icon of the given kind, asked without waiting for ever on a
 * window that does not answer. */
static HICON WindowIcon(HWND Window, WPARAM Kind)
{
    /* Stays 0 when the window does not answer within two seconds, which prints the same as having
       no icon. */
    DWORD_PTR icon = 0;
    SendMessageTimeoutW(Window, WM_GETICON, Kind, 0, SMTO_ABORTIFHUNG, 2000, &icon);
    return (HICON)icon;
}

void PrintWindowFacts(HWND Window)
{
    printf("hwnd=%llx\n", (unsigned long long)(UINT_PTR)Window);
    wchar_t text[512];
    GetWindowTextW(Window, text, 512);
    PrintWide("caption", text);
    GetClassNameW(Window, text, 512);
    PrintWide("class", text);

    LONG_PTR style = GetWindowLongPtrW(Window, GWL_STYLE);
    LONG_PTR exStyle = GetWindowLongPtrW(Window, GWL_EXSTYLE);
    printf("style=0x%08lx\nexstyle=0x%08lx\n", (unsigned long)style, (unsigned long)exStyle);
    PrintFlag("ws_caption", style, WS_CAPTION);
    PrintFlag("ws_sysmenu", style, WS_SYSMENU);
    PrintFlag("ws_minimizebox", style, WS_MINIMIZEBOX);
    PrintFlag("ws_maximizebox", style, WS_MAXIMIZEBOX);
    PrintFlag("ws_thickframe", style, WS_THICKFRAME);
    PrintFlag("ws_popup", style, WS_POPUP);
    PrintFlag("ws_ex_dlgmodalframe", exStyle, WS_EX_DLGMODALFRAME);
    PrintFlag("ws_ex_appwindow", exStyle, WS_EX_APPWINDOW);
    PrintFlag("ws_ex_toolwindow", exStyle, WS_EX_TOOLWINDOW);
    printf("owner=%llx\n", (unsigned long long)(UINT_PTR)GetWindow(Window, GW_OWNER));

    /* The title bar shows the window's small icon, else its big one, else
     * the class's; none of them may be set. */
    printf("icon_big=%llx\n", (unsigned long long)(UINT_PTR)WindowIcon(Window, ICON_BIG));
    printf("icon_small=%llx\n", (unsigned long long)(UINT_PTR)WindowIcon(Window, ICON_SMALL));
    printf("class_icon=%llx\n", (unsigned long long)(UINT_PTR)GetClassLongPtrW(Window, GCLP_HICON));
    printf("class_icon_small=%llx\n", (unsigned long long)(UINT_PTR)GetClassLongPtrW(Window, GCLP_HICONSM));

    printf("dpi=%u\n", WindowDpi(Window));
    RECT client;
    GetClientRect(Window, &client);
    /* A client rectangle starts at 0, 0, so right and bottom are its width and height. */
    printf("client_size=%ld %ld\n", client.right, client.bottom);
    RECT frame;
    GetWindowRect(Window, &frame);
    PrintRect("window_rect", frame);
    RECT desktop;
    /* The origin is negative when a monitor stands left of or above the primary one: left -1920
       and width 3840 give right 1920. */
    desktop.left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    desktop.top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    desktop.right = desktop.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    desktop.bottom = desktop.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    PrintRect("desktop_rect", desktop);
    RECT work;
    /* This is the primary monitor's area without the taskbar, whichever monitor the window is on. */
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    PrintRect("work_area", work);
    printf("monitors=%d\n", GetSystemMetrics(SM_CMONITORS));

    printf("zoomed=%d\n", IsZoomed(Window) ? 1 : 0);
    printf("iconic=%d\n", IsIconic(Window) ? 1 : 0);
    printf("enabled=%d\n", IsWindowEnabled(Window) ? 1 : 0);
    /* GetWindowPlacement needs length filled in beforehand. */
    WINDOWPLACEMENT placement = {.length = sizeof placement};
    if (GetWindowPlacement(Window, &placement))
        printf("show_cmd=%u\n", placement.showCmd);
}
