/* What Windows reads from an executable: the version record, the manifest
 * (and whether Windows accepts it) and the icon group. */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <commctrl.h>
#include <shlwapi.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "winprobe.h"

/* ---- Version record ---------------------------------------------------- */

/* One node of the version record: length, value length, type, key, value
 * and children, each part aligned to 32 bits. */
struct VersionNode
{
    /* End is Start plus the stored length, without the padding after it, so the next sibling
       begins at Align4 of End. */
    const BYTE *Start, *End; /* the whole node */
    const wchar_t *Key;
    const BYTE *Value;
    /* Kept as stored: characters for a text node, bytes for a binary one, and zero when there is
       no value. */
    WORD ValueLength;
    /* In a node without children this lands at or past End, where ReadNode fails and the caller's
       loop stops. */
    const BYTE *Children;
};

/* Rounds up to a multiple of four counted from Base, not from the memory address, because the
   record's padding is relative to its own start. Offset 38 becomes 40, and 40 stays 40. */
static const BYTE *Align4(const BYTE *Base, const BYTE *At)
{
    return Base + ((At - Base + 3) & ~(ptrdiff_t)3);
}

/* Decodes the node at At, or returns 0 with Node untouched when its header or stated length does
   not fit before Limit. That 0 is also what ends each sibling loop in PrintVersionStrings. */
static int ReadNode(const BYTE *Base, const BYTE *At, const BYTE *Limit, struct VersionNode *Node)
{
    if (At + 6 > Limit)
        return 0;
    WORD length = *(const WORD *)At;
    /* A length of zero would put End back at At, and a loop over siblings would never move on. */
    if (length < 6 || At + length > Limit)
        return 0;
    Node->Start = At;
    Node->End = At + length;
    Node->ValueLength = *(const WORD *)(At + 2);
    WORD type = *(const WORD *)(At + 4);
    Node->Key = (const wchar_t *)(At + 6);
    /* The value starts after the key's terminator, rounded up. For a root at offset 0 with the key
       VS_VERSION_INFO, 6 + 16 * 2 = 38 gives a value at 40; its 52 binary bytes then put the
       children at 92. */
    const BYTE *afterKey = (const BYTE *)(Node->Key + wcslen(Node->Key) + 1);
    Node->Value = Align4(Base, afterKey);
    /* Text values count characters, binary ones bytes. */
    size_t valueBytes = type == 1 ? Node->ValueLength * sizeof(wchar_t) : Node->ValueLength;
    Node->Children = Align4(Base, Node->Value + valueBytes);
    return 1;
}

/* Prints every string of every string table: "string=TABLE/NAME=VALUE". */
static void PrintVersionStrings(const BYTE *Block)
{
    struct VersionNode root, part, table, entry;
    /* The record's first word is the root's whole length, so it serves as the root's limit; below
       that, each parent's End bounds its children. */
    if (!ReadNode(Block, Block, Block + *(const WORD *)Block, &root))
        return;
    int strings = 0;
    for (const BYTE *p = root.Children; ReadNode(Block, p, root.End, &part); p = Align4(Block, part.End)) {
        /* Other children, such as VarFileInfo, hold no string tables. */
        if (wcscmp(part.Key, L"StringFileInfo") != 0)
            continue;
        for (const BYTE *t = part.Children; ReadNode(Block, t, part.End, &table); t = Align4(Block, table.End)) {
            for (const BYTE *e = table.Children; ReadNode(Block, e, table.End, &entry);
                 e = Align4(Block, entry.End)) {
                wchar_t line[1024];
                _snwprintf(line, 1024, L"%ls/%ls=%ls", table.Key, entry.Key,
                           entry.ValueLength ? (const wchar_t *)entry.Value : L"");
                /* _snwprintf leaves out the terminator when the text fills the buffer, so a long
                   entry is cut here at 1023 characters. */
                line[1023] = 0;
                PrintWide("string", line);
                ++strings;
            }
        }
    }
    printf("string_count=%d\n", strings);
}

/* Reads the record in two ways: through VerQueryValueW for the fixed numbers and two named
   strings, then by walking the raw nodes, which also finds strings and tables nobody asked for by
   name. */
static void PrintVersion(const wchar_t *Path)
{
    DWORD ignored = 0;
    DWORD size = GetFileVersionInfoSizeW(Path, &ignored);
    /* A size of zero means there is no record; block then stays NULL and the read is skipped. */
    BYTE *block = size ? malloc(size) : NULL;
    if (!block || !GetFileVersionInfoW(Path, 0, size, block)) {
        printf("version=none\n");
        free(block);
        return;
    }
    printf("version=found\n");
    VS_FIXEDFILEINFO *fixed = NULL;
    UINT length = 0;
    /* The pointers VerQueryValueW hands out lie inside block, so they are not freed themselves and
       must not be used after block is. */
    if (VerQueryValueW(block, L"\\", (void **)&fixed, &length) && fixed) {
        /* Each DWORD packs two parts, the high one first: 0x00010002 and 0x00030004 print as
           1.2.3.4. */
        printf("file_version=%u.%u.%u.%u\n", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
               HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
        printf("product_version=%u.%u.%u.%u\n", HIWORD(fixed->dwProductVersionMS),
               LOWORD(fixed->dwProductVersionMS), HIWORD(fixed->dwProductVersionLS),
               LOWORD(fixed->dwProductVersionLS));
    }
    WORD *translations = NULL;
    if (VerQueryValueW(block, L"\\VarFileInfo\\Translation", (void **)&translations, &length)) {
        /* The length is in bytes and a translation is two words: 4 bytes make 2 words and one
           pass. A leftover single word is ignored. */
        for (UINT i = 0; i + 1 < length / sizeof(WORD); i += 2)
            printf("translation=%04X%04X\n", translations[i], translations[i + 1]);
    }
    /* What Explorer shows, asked the documented way. */
    const wchar_t *names[] = {L"FileVersion", L"ProductVersion"};
    for (int i = 0; i < 2 && translations; ++i) {
        wchar_t query[128];
        /* Uses the first translation only; 0409 and 04B0 ask for
           \StringFileInfo\040904B0\FileVersion. */
        _snwprintf(query, 128, L"\\StringFileInfo\\%04X%04X\\%ls", translations[0], translations[1], names[i]);
        wchar_t *value = NULL;
        char key[64];
        snprintf(key, sizeof key, "query_%ls", names[i]);
        if (VerQueryValueW(block, query, (void **)&value, &length) && value)
            PrintWide(key, value);
    }
    PrintVersionStrings(block);
    free(block);
}

/* ---- Manifest ------------------------------------------------------------ */

static BOOL CALLBACK CountName(HMODULE Module, LPCWSTR Type, LPWSTR Name, LONG_PTR Param)
{
    (void)Module;
    (void)Type;
    int *count = (int *)Param;
    /* A resource name is either a small number carried in the pointer itself or a real string, so
       this test has to come before it is read as text. */
    if (IS_INTRESOURCE(Name))
        printf("manifest_id=%u\n", (unsigned)(ULONG_PTR)Name);
    else
        PrintWide("manifest_id", Name);
    ++*count;
    return TRUE;
}

/* Copies the value of attribute Name from the tag starting at Tag. */
static void Attribute(const char *Tag, const char *TagEnd, const char *Name, char *Out, size_t Size)
{
    /* Emptied first, so an attribute that is absent, unclosed or too long for Out comes back as an
       empty string. */
    Out[0] = 0;
    size_t n = strlen(Name);
    for (const char *p = Tag; p + n + 2 < TagEnd; ++p) {
        /* The blank before and the equals sign after make this a whole-name match, so "name" is
           not found inside a longer attribute name. */
        if ((p[-1] == ' ' || p[-1] == '\t' || p[-1] == '\n' || p[-1] == '\r') && strncmp(p, Name, n) == 0 &&
            p[n] == '=' && (p[n + 1] == '"' || p[n + 1] == '\'')) {
            /* Searches for the same quote character that opened the value, so the other kind may
               appear inside it. */
            const char *v = p + n + 2, *e = memchr(v, p[n + 1], (size_t)(TagEnd - v));
            if (e && (size_t)(e - v) < Size) {
                memcpy(Out, v, (size_t)(e - v));
                Out[e - v] = 0;
            }
            return;
        }
    }
}

/* Lists the manifest's elements in order (without namespace prefixes) and the
 * attributes that matter. */
static void PrintManifestText(const char *Text, size_t Size)
{
    /* Resource data is not promised to end in a zero, so the scan is bounded by its size. */
    const char *end = Text + Size;
    char elements[2048] = "";
    for (const char *p = Text; p < end && (p = memchr(p, '<', (size_t)(end - p))); ++p) {
        /* Closing tags are passed over along with declarations and comment openers, so an element
           is listed once, at its opening tag. */
        if (p + 1 >= end || p[1] == '?' || p[1] == '!' || p[1] == '/')
            continue;
        const char *name = p + 1, *nameEnd = name;
        /* strchr also matches the string's own terminator, so a zero byte ends the name as well. */
        while (nameEnd < end && !strchr(" \t\r\n/>", *nameEnd))
            ++nameEnd;
        /* Moving name past the colon turns asmv3:trustInfo into trustInfo, for the list and for
           the comparisons below. */
        const char *colon = memchr(name, ':', (size_t)(nameEnd - name));
        if (colon)
            name = colon + 1;
        const char *tagEnd = memchr(p, '>', (size_t)(end - p));
        if (!tagEnd)
            break;
        /* The 2 covers the separating blank and the terminator. A name that does not fit is left
           out of the list, but its attributes are still printed. */
        if (strlen(elements) + (size_t)(nameEnd - name) + 2 < sizeof elements) {
            if (elements[0])
                strcat(elements, " ");
            strncat(elements, name, (size_t)(nameEnd - name));
        }
        char value[256], version[64];
        /* The name is not terminated, so its length is compared too; strncmp alone would accept a
           longer name with the same beginning. */
        if (nameEnd - name == 16 && strncmp(name, "assemblyIdentity", 16) == 0) {
            Attribute(p, tagEnd, "name", value, sizeof value);
            Attribute(p, tagEnd, "version", version, sizeof version);
            printf("manifest_assembly=%s %s\n", value, version);
        } else if (nameEnd - name == 23 && strncmp(name, "requestedExecutionLevel", 23) == 0) {
            Attribute(p, tagEnd, "level", value, sizeof value);
            printf("manifest_level=%s\n", value);
            Attribute(p, tagEnd, "uiAccess", value, sizeof value);
            printf("manifest_uiaccess=%s\n", value);
        }
    }
    printf("manifest_elements=%s\n", elements);
}

/* Whether Windows accepts the manifest as an activation context, and which
 * common controls a program running under it gets. */
static void PrintActivation(const wchar_t *Path)
{
    ACTCTXW context = {.cbSize = sizeof context,
                       .dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID,
                       .lpSource = Path,
                       .lpResourceName = MAKEINTRESOURCEW(1)};
    HANDLE handle = CreateActCtxW(&context);
    if (handle == INVALID_HANDLE_VALUE) {
        printf("manifest_actctx=refused %lu\n", GetLastError());
        return;
    }
    printf("manifest_actctx=ok\n");
    ULONG_PTR cookie = 0;
    /* The context has to be active before comctl32.dll is loaded, because it decides which
       side-by-side version the plain name resolves to. */
    if (ActivateActCtx(handle, &cookie)) {
        HMODULE comctl = LoadLibraryW(L"comctl32.dll");
        DLLGETVERSIONPROC get = comctl ? (DLLGETVERSIONPROC)(void *)GetProcAddress(comctl, "DllGetVersion") : NULL;
        DLLVERSIONINFO info = {.cbSize = sizeof info};
        if (get && SUCCEEDED(get(&info)))
            printf("comctl32_version=%lu.%lu\n", info.dwMajorVersion, info.dwMinorVersion);
        wchar_t path[MAX_PATH] = L"";
        if (comctl)
            GetModuleFileNameW(comctl, path, MAX_PATH);
        PrintWide("comctl32_path", path);
        /* Left loaded: Wine faults at exit when it is freed here. */
        DeactivateActCtx(0, cookie);
    }
    ReleaseActCtx(handle);
}

/* Counts every manifest resource but examines only number 1, the one Windows uses for a program's
   process. Without it neither the elements nor the activation result is printed. */
static void PrintManifest(HMODULE Module, const wchar_t *Path)
{
    int count = 0;
    EnumResourceNamesW(Module, (LPCWSTR)RT_MANIFEST, CountName, (LONG_PTR)&count);
    printf("manifest_count=%d\n", count);
    HRSRC found = FindResourceW(Module, MAKEINTRESOURCEW(1), (LPCWSTR)RT_MANIFEST);
    if (!found)
        return;
    /* The text points into the mapped module: it needs no freeing and lasts until ProbeFile calls
       FreeLibrary. */
    const char *text = LockResource(LoadResource(Module, found));
    if (text)
        PrintManifestText(text, SizeofResource(Module, found));
    PrintActivation(Path);
}

/* ---- Icon group ------------------------------------------------------------ */

#pragma pack(push, 2)
struct GroupEntry
{
    /* A width or height of 256 does not fit in a byte and is stored as 0. */
    BYTE Width, Height, Colors, Reserved;
    WORD Planes, BitCount;
    DWORD Bytes;
    /* The number of the RT_ICON resource with the image. Packing to 2 keeps an entry at its stored
       14 bytes; default alignment would make it 16 and misplace each entry after the first. */
    WORD Id;
};
struct GroupHeader
{
    WORD Reserved, Type, Count;
    /* Declared with one element, but Count of them follow in the resource. */
    struct GroupEntry Entries[1];
};
#pragma pack(pop)

static BOOL CALLBACK FirstName(HMODULE Module, LPCWSTR Type, LPWSTR Name, LONG_PTR Param)
{
    (void)Module;
    (void)Type;
    /* A string name belongs to the enumeration and is copied to outlive this callback; a numeric
       one is kept as it is. */
    LPWSTR *first = (LPWSTR *)Param;
    *first = IS_INTRESOURCE(Name) ? Name : _wcsdup(Name);
    /* Ends the enumeration after the first group. */
    return FALSE;
}

/* One image of the group as Windows loads it: its size, its colour depth
 * from its own header, and whether any pixel is partly transparent. */
static void PrintIconImage(HMODULE Module, const struct GroupEntry *Entry)
{
    HRSRC found = FindResourceW(Module, MAKEINTRESOURCEW(Entry->Id), (LPCWSTR)RT_ICON);
    const BYTE *data = found ? LockResource(LoadResource(Module, found)) : NULL;
    DWORD bytes = found ? SizeofResource(Module, found) : 0;
    int width = Entry->Width ? Entry->Width : 256;
    /* 40 bytes is the size of BITMAPINFOHEADER, which is read below. */
    if (!data || bytes < 40) {
        printf("icon=%d missing\n", width);
        return;
    }
    int png = memcmp(data, "\x89PNG", 4) == 0;
    int bits = png ? 32 : ((const BITMAPINFOHEADER *)data)->biBitCount;
    int alpha = 0;
    if (!png && bits == 32) {
        const BITMAPINFOHEADER *header = (const BITMAPINFOHEADER *)data;
        const BYTE *pixels = data + header->biSize;
        /* An icon's biHeight counts the colour image and the mask stacked under it: 32 by 64 means
           32 * 32 = 1024 pixels. */
        DWORD count = (DWORD)header->biWidth * (DWORD)(header->biHeight / 2);
        /* The second condition stops at the end of the resource when the header promises more
           pixels. Alpha values of only 0 and 255 leave the result at 0. */
        for (DWORD i = 0; i < count && header->biSize + 4 * (i + 1) <= bytes; ++i)
            alpha |= pixels[4 * i + 3] != 0 && pixels[4 * i + 3] != 255;
    } else if (png) {
        alpha = 1; /* 32-bit PNG images carry their alpha by definition */
    }
    HICON icon = CreateIconFromResourceEx((PBYTE)data, bytes, TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
    ICONINFO info;
    BITMAP bitmap = {0};
    if (icon && GetIconInfo(icon, &info)) {
        /* A monochrome icon has no colour bitmap, so its mask is measured instead. */
        GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
        /* GetIconInfo creates both bitmaps for the caller, who has to delete them. */
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
    }
    /* When Windows refuses the image, bitmap is still zeroed and this prints loaded=0x0. */
    printf("icon=%d bits=%d alpha=%d format=%s loaded=%ldx%ld group_bits=%u\n", width, bits, alpha,
           png ? "png" : "bmp", bitmap.bmWidth, bitmap.bmHeight, Entry->BitCount);
    if (icon)
        DestroyIcon(icon);
}

static void PrintIcons(HMODULE Module)
{
    LPWSTR first = NULL;
    EnumResourceNamesW(Module, (LPCWSTR)RT_GROUP_ICON, FirstName, (LONG_PTR)&first);
    if (!first) {
        printf("icon_group=none\n");
        return;
    }
    if (IS_INTRESOURCE(first))
        printf("icon_group=%u\n", (unsigned)(ULONG_PTR)first);
    else
        PrintWide("icon_group", first);
    HRSRC found = FindResourceW(Module, first, (LPCWSTR)RT_GROUP_ICON);
    const struct GroupHeader *group = found ? LockResource(LoadResource(Module, found)) : NULL;
    if (group) {
        for (WORD i = 0; i < group->Count; ++i)
            PrintIconImage(Module, &group->Entries[i]);
    }
}

/* Only a file that cannot be mapped gives 2; a missing version, manifest or icon is just reported.
   The module is freed last because the manifest and icon data are read in place from it. */
int ProbeFile(const wchar_t *Path)
{
    /* Mapped as data, so none of the file's code runs and its imports are not loaded. */
    HMODULE module = LoadLibraryExW(Path, NULL, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) {
        printf("file=unreadable %lu\n", GetLastError());
        return 2;
    }
    printf("file=found\n");
    PrintVersion(Path);
    PrintManifest(module, Path);
    PrintIcons(module);
    FreeLibrary(module);
    return 0;
}
