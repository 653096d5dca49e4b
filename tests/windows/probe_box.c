/* What Windows says about a message box: its parts as native controls, and
 * which of the system's message icons it shows, found by comparing pictures. */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <shellapi.h>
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

/* A 32-bit top-down picture of Width x Height pixels. */
struct Picture
{
    int Width, Height;
    DWORD *Pixels;
    HBITMAP Bitmap;
    HDC Dc;
};

static int NewPicture(struct Picture *Picture, int Width, int Height)
{
    BITMAPINFO info = {0};
    info.bmiHeader = (BITMAPINFOHEADER){.biSize = sizeof(BITMAPINFOHEADER), .biWidth = Width, .biHeight = -Height,
                                        .biPlanes = 1, .biBitCount = 32, .biCompression = BI_RGB};
    Picture->Width = Width;
    Picture->Height = Height;
    Picture->Dc = CreateCompatibleDC(NULL);
    Picture->Bitmap = CreateDIBSection(Picture->Dc, &info, DIB_RGB_COLORS, (void **)&Picture->Pixels, NULL, 0);
    if (!Picture->Bitmap)
        return 0;
    SelectObject(Picture->Dc, Picture->Bitmap);
    return 1;
}

static void FreePicture(struct Picture *Picture)
{
    DeleteDC(Picture->Dc);
    DeleteObject(Picture->Bitmap);
}

static int Channel(DWORD Pixel, int Shift)
{
    return (int)((Pixel >> Shift) & 0xFF);
}

/* The mean difference per channel between Icon and the box at its best
 * place, in levels of 0..255. */
static double BestMatch(const struct Picture *Box, const struct Picture *Icon)
{
    double best = 1e9;
    long count = (long)Icon->Width * Icon->Height * 3;
    for (int y = 0; y + Icon->Height <= Box->Height; ++y) {
        for (int x = 0; x + Icon->Width <= Box->Width; ++x) {
            long sum = 0, limit = (long)(best * count);
            for (int j = 0; j < Icon->Height && sum < limit; ++j) {
                const DWORD *a = Box->Pixels + (y + j) * Box->Width + x, *b = Icon->Pixels + j * Icon->Width;
                for (int i = 0; i < Icon->Width; ++i)
                    for (int c = 0; c < 24; c += 8)
                        sum += abs(Channel(a[i], c) - Channel(b[i], c));
            }
            if ((double)sum / count < best)
                best = (double)sum / count;
        }
    }
    return best;
}

/* Draws the system's icon of the given kind, as the shell hands it out, over
 * Background, and finds it in the box. */
static double MatchStockIcon(const struct Picture *Box, SHSTOCKICONID Which, DWORD Background)
{
    SHSTOCKICONINFO stock = {.cbSize = sizeof stock};
    if (FAILED(SHGetStockIconInfo(Which, SHGSI_ICON | SHGSI_LARGEICON, &stock)))
        return -1;
    struct Picture icon;
    double match = -1;
    int size = GetSystemMetrics(SM_CXICON);
    if (NewPicture(&icon, size, size)) {
        for (int i = 0; i < size * size; ++i)
            icon.Pixels[i] = Background;
        DrawIconEx(icon.Dc, 0, 0, stock.hIcon, size, size, 0, NULL, DI_NORMAL);
        match = BestMatch(Box, &icon);
        FreePicture(&icon);
    }
    DestroyIcon(stock.hIcon);
    return match;
}

/* The box's picture, as it is on the screen. */
static void PrintIconMatches(HWND Box)
{
    RECT client;
    GetClientRect(Box, &client);
    struct Picture picture;
    if (!NewPicture(&picture, client.right, client.bottom))
        return;
    HDC dc = GetDC(Box);
    BitBlt(picture.Dc, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(Box, dc);
    DWORD background = picture.Pixels[0] & 0xFFFFFF;
    printf("box_background=%06lx\n", background);
    printf("box_icon_error=%.1f\n", MatchStockIcon(&picture, SIID_ERROR, background));
    printf("box_icon_warning=%.1f\n", MatchStockIcon(&picture, SIID_WARNING, background));
    printf("box_icon_info=%.1f\n", MatchStockIcon(&picture, SIID_INFO, background));
    printf("box_icon_question=%.1f\n", MatchStockIcon(&picture, SIID_HELP, background));
    FreePicture(&picture);
}

void PrintBoxFacts(HWND Box)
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
    PrintIconMatches(Box);
}
