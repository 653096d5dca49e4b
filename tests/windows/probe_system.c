/* The registry as Windows reads it, and programs started the way a user
 * who is not elevated starts them. */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "winprobe.h"

/* Lists a registry key's values one per line, and separately starts a command with the user's
   limited token and waits for its exit code. The two jobs share no state; both return 0 on success
   and 2 when the key cannot be opened or the program cannot be started. A Root other than HKLM, in
   any case, is taken as HKEY_CURRENT_USER. */
int ProbeRegistryKey(const wchar_t *Root, const wchar_t *SubKey)
{
    HKEY root = _wcsicmp(Root, L"HKLM") == 0 ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    HKEY key;
    /* Asks for the 64-bit view, so a 32-bit build is not redirected to WOW6432Node. */
    if (RegOpenKeyExW(root, SubKey, 0, KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS) {
        printf("key=none\n");
        return 2;
    }
    printf("key=found\n");
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        BYTE data[4096];
        /* Both sizes are reset on each pass because RegEnumValueW overwrites them. One wchar_t of
           data is held back for the terminator added below. */
        DWORD nameLength = 256, size = sizeof data - sizeof(wchar_t), type = 0;
        if (RegEnumValueW(key, i, name, &nameLength, NULL, &type, data, &size) != ERROR_SUCCESS)
            break;
        wchar_t line[2400];
        if (type == REG_SZ || type == REG_EXPAND_SZ) {
            /* Registry strings may be stored without a terminating zero. */
            data[size] = data[size + 1] = 0;
            _snwprintf(line, 2400, L"%ls=%ls", name, (const wchar_t *)data);
        } else if (type == REG_DWORD) {
            _snwprintf(line, 2400, L"%ls=dword:%lu", name, *(const DWORD *)data);
        } else {
            _snwprintf(line, 2400, L"%ls=type %lu", name, type);
        }
        line[2399] = 0;
        PrintWide("value", line);
    }
    RegCloseKey(key);
    return 0;
}

/* An elevated administrator's token is linked to the limited one that the
 * same user's programs get when they are started normally. */
static HANDLE LimitedToken(void)
{
    HANDLE token = NULL;
    TOKEN_LINKED_TOKEN linked = {0};
    TOKEN_ELEVATION elevation = {0};
    DWORD size = 0;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return NULL;
    /* The linked token is asked for only when elevated; otherwise the result stays NULL and
       RunNotElevated uses plain CreateProcessW. */
    if (GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
        elevation.TokenIsElevated)
        GetTokenInformation(token, TokenLinkedToken, &linked, sizeof linked, &size);
    CloseHandle(token);
    return linked.LinkedToken;
}

int RunNotElevated(const wchar_t *CommandLine)
{
    /* CreateProcessW may write to its command line, so it gets a local copy, cut at 4095
       characters. */
    wchar_t line[4096];
    wcsncpy(line, CommandLine, 4095);
    line[4095] = 0;
    HANDLE token = LimitedToken();
    STARTUPINFOW startup = {.cb = sizeof startup};
    PROCESS_INFORMATION process;
    BOOL started = token ? CreateProcessAsUserW(token, NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process)
                         : CreateProcessW(NULL, line, NULL, NULL, FALSE, 0, NULL, NULL, &startup, &process);
    if (token)
        CloseHandle(token);
    if (!started) {
        printf("started=0 error=%lu\n", GetLastError());
        return 2;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    printf("started=1\nlimited_token=%d\nexit_code=%lu\n", token != NULL, code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
