/* What the shell reads from a shortcut (.lnk): its target and icon. */

#define COBJMACROS
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <stdio.h>

#include "winprobe.h"

/* Loads the .lnk through the shell's own link object: IPersistFile reads the file into it, then
   IShellLinkW answers from what was loaded. A failure in creating, querying or loading gives 2,
   while a single field that cannot be read only drops its line. Both interfaces are released
   before CoUninitialize, which may unload the code behind them. */
int ProbeShortcut(const wchar_t *Path)
{
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    IShellLinkW *link = NULL;
    IPersistFile *file = NULL;
    int code = 2;
    if (SUCCEEDED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkW, (void **)&link)) &&
        SUCCEEDED(IShellLinkW_QueryInterface(link, &IID_IPersistFile, (void **)&file)) &&
        SUCCEEDED(IPersistFile_Load(file, Path, STGM_READ))) {
        wchar_t text[MAX_PATH];
        int index = 0;
        printf("shortcut=found\n");
        /* SLGP_RAWPATH returns the path as stored, with environment variables such as
           %ProgramFiles% left unexpanded. */
        if (SUCCEEDED(IShellLinkW_GetPath(link, text, MAX_PATH, NULL, SLGP_RAWPATH)))
            PrintWide("shortcut_target", text);
        if (SUCCEEDED(IShellLinkW_GetWorkingDirectory(link, text, MAX_PATH)))
            PrintWide("shortcut_directory", text);
        if (SUCCEEDED(IShellLinkW_GetIconLocation(link, text, MAX_PATH, &index))) {
            PrintWide("shortcut_icon", text);
            printf("shortcut_icon_index=%d\n", index);
        }
        code = 0;
    } else {
        printf("shortcut=unreadable\n");
    }
    if (file)
        IPersistFile_Release(file);
    if (link)
        IShellLinkW_Release(link);
    CoUninitialize();
    return code;
}
