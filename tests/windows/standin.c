/* A plain Win32 window built the way the program's window is meant to be:
 * the fixed dialog frame with only the close box, the real window's caption
 * and client area (STANDIN_CAPTION, _WIDTH and _HEIGHT, from ui/Window.h by
 * CMake), centred on the whole desktop, maximised when the start-up information asks
 * for it, no icon in the title bar. Built with STANDIN_ERRORBOX it shows the
 * system's error box titled after the executable, and ends when it is closed. It lets the window checks be tried
 * and checked themselves without the Qt build; built with STANDIN_SIZABLE it
 * is a window they must refuse (sizable, a tool window, not centred). */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

static LRESULT CALLBACK Procedure(HWND Window, UINT Message, WPARAM W, LPARAM L)
{
    if (Message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(Window, Message, W, L);
}

int WINAPI wWinMain(HINSTANCE Instance, HINSTANCE Previous, PWSTR CommandLine, int Show)
{
    (void)Previous;
    (void)CommandLine;
    WNDCLASSW kind = {.lpfnWndProc = Procedure,
                      .hInstance = Instance,
                      .hCursor = LoadCursor(NULL, IDC_ARROW),
                      .hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1),
                      .lpszClassName = L"StandIn"};
    RegisterClassW(&kind);
    DWORD style = WS_CAPTION | WS_SYSMENU;
    DWORD exStyle = WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW;
#ifdef STANDIN_SIZABLE
    style |= WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    exStyle = WS_EX_TOOLWINDOW;
#endif
    RECT frame = {0, 0, STANDIN_WIDTH, STANDIN_HEIGHT};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    int width = frame.right - frame.left, height = frame.bottom - frame.top;
    int left = GetSystemMetrics(SM_XVIRTUALSCREEN) + (GetSystemMetrics(SM_CXVIRTUALSCREEN) - width) / 2;
    int top = GetSystemMetrics(SM_YVIRTUALSCREEN) + (GetSystemMetrics(SM_CYVIRTUALSCREEN) - height) / 2;
#ifdef STANDIN_SIZABLE
    left = top = 0;
#endif
    HWND window = CreateWindowExW(exStyle, L"StandIn", STANDIN_CAPTION, style, left, top, width, height, NULL, NULL,
                                  Instance, NULL);
    ShowWindow(window, Show);
#ifdef STANDIN_ERRORBOX
    {
        wchar_t path[MAX_PATH], *name, *dot;
        GetModuleFileNameW(NULL, path, MAX_PATH);
        name = wcsrchr(path, L'\\') ? wcsrchr(path, L'\\') + 1 : path;
        if ((dot = wcsrchr(name, L'.')))
            *dot = 0;
        MessageBoxW(window, L"Not enough timers available", name, MB_OK | MB_ICONERROR);
        DestroyWindow(window);
    }
#endif
    MSG message;
    while (GetMessageW(&message, NULL, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
