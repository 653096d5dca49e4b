/* What Windows says about a message box: its parts as native controls, and
 * the colours of the icon it shows. */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <objbase.h>
#include <string.h>
#include <stdio.h>
#include <stdlib.h>

#include "winprobe.h"

/* Native controls, as a system message box has them. */
static BOOL CALLBACK VisitChild(HWND Child, LPARAM Param)
{
    (void)Param;
    wchar_t kind[64], text[256];
    GetClassNameW(Child, kind, 64);
    GetWindowTextW(Child, text, 256);
    wchar_t line[400];
    _snwprintf(line, 400, L"%ls|%ls", kind, text);
    line[399] = 0;
    PrintWide("box_child", line);
    return TRUE;
}

/* The box's client area as it is on the screen, 32-bit, top-down. Empty
 * when it cannot be read. */
static DWORD *Capture(HWND Box, int *Width, int *Height)
{
    RECT client;
    GetClientRect(Box, &client);
    *Width = client.right;
    *Height = client.bottom;
    BITMAPINFO info = {0};
    info.bmiHeader = (BITMAPINFOHEADER){.biSize = sizeof(BITMAPINFOHEADER), .biWidth = *Width, .biHeight = -*Height,
                                        .biPlanes = 1, .biBitCount = 32, .biCompression = BI_RGB};
    DWORD *pixels = NULL;
    HDC memory = CreateCompatibleDC(NULL);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, (void **)&pixels, NULL, 0);
    DWORD *copy = NULL;
    if (bitmap) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        HDC screen = GetDC(Box);
        BitBlt(memory, 0, 0, *Width, *Height, screen, 0, 0, SRCCOPY);
        ReleaseDC(Box, screen);
        GdiFlush();
        copy = malloc(sizeof(DWORD) * (size_t)(*Width) * (size_t)(*Height));
        if (copy)
            memcpy(copy, pixels, sizeof(DWORD) * (size_t)(*Width) * (size_t)(*Height));
        SelectObject(memory, old);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    return copy;
}

/* How many pixels have each of the standard message icons' colours: the red
 * of the error icon, the yellow of the warning, the blue of information and
 * question. Whatever draws it (the system, or a toolkit's own picture), an
 * error icon is a red disc with a white cross. */
static void PrintIconColours(HWND Box)
{
    int width = 0, height = 0, painted = 0;
    DWORD *pixels = NULL;
    /* Found as soon as it exists: wait (up to 10 s) until it is painted and
     * the picture holds still between two looks 100 ms apart. */
    DWORD *before = NULL;
    int beforeSize = -1;
    for (int tries = 0; tries < 100; ++tries) {
        free(before);
        before = pixels;
        beforeSize = width * height;
        pixels = Capture(Box, &width, &height);
        int uniform = 1;
        for (int i = 1; pixels && i < width * height && uniform; ++i)
            uniform = (pixels[i] & 0xFFFFFF) == (pixels[0] & 0xFFFFFF);
        painted = pixels && !uniform && before && beforeSize == width * height &&
                  memcmp(before, pixels, sizeof(DWORD) * (size_t)width * (size_t)height) == 0;
        if (painted)
            break;
        Sleep(100);
    }
    free(before);
    int red = 0, yellow = 0, blue = 0;
    for (int i = 0; pixels && i < width * height; ++i) {
        int r = (int)((pixels[i] >> 16) & 0xFF), g = (int)((pixels[i] >> 8) & 0xFF), b = (int)(pixels[i] & 0xFF);
        red += r >= 150 && g <= 110 && b <= 110;
        yellow += r >= 180 && g >= 150 && b <= 90;
        blue += b >= 150 && r <= 110 && g <= 170;
    }
    printf("box_painted=%d\nbox_red_pixels=%d\nbox_yellow_pixels=%d\nbox_blue_pixels=%d\n", painted, red, yellow, blue);
    free(pixels);
}

static DWORD WINAPI WalkAutomationTree(void *Box)
{
    CoInitializeEx(NULL, COINIT_MULTITHREADED);
    PrintAutomationTree((HWND)Box);
    fflush(stdout);
    CoUninitialize();
    return 0;
}

void PrintBoxFacts(HWND Box, int Automation)
{
    wchar_t text[512];
    GetWindowTextW(Box, text, 512);
    PrintWide("box_title", text);
    GetClassNameW(Box, text, 512);
    PrintWide("box_class", text);
    printf("box_owner=%llx\n", (unsigned long long)(UINT_PTR)GetWindow(Box, GW_OWNER));
    LONG_PTR style = GetWindowLongPtrW(Box, GWL_STYLE);
    printf("box_style=0x%08lx\n", (unsigned long)style);
    EnumChildWindows(Box, VisitChild, 0);
    PrintIconColours(Box);
    if (!Automation)
        return;
    /* Wine 8 can leave a walk of a toolkit's tree waiting for ever: bounded. */
    HANDLE walk = CreateThread(NULL, 0, WalkAutomationTree, Box, 0, NULL);
    if (walk && WaitForSingleObject(walk, 10000) == WAIT_TIMEOUT)
        printf("uia_walk=timeout\n");
    fflush(stdout);
}
