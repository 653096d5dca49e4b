/* The parts of a window as UI Automation reports them: what a screen reader
 * sees, and the only view of a toolkit's controls that are not windows of
 * their own. The C interface of uiautomationcore.dll, loaded at run time. */

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <oleauto.h>
#include <stdio.h>

#include "winprobe.h"

/* The C interface's types, as Windows defines them. */
typedef void *UiaNode;
struct UiaTrueCondition
{
    int ConditionType; /* ConditionType_True: 0 */
};
struct UiaCacheRequestC
{
    struct UiaTrueCondition *ViewCondition;
    int Scope; /* TreeScope_Element: 1 */
    int *Properties;
    int PropertyCount;
    int *Patterns;
    int PatternCount;
    int ElementMode; /* AutomationElementMode_Full: 1 */
};
enum { FirstChild = 3, NextSibling = 1, ControlTypeProperty = 30003, NameProperty = 30005 };

typedef HRESULT(WINAPI *NodeFromHandleFn)(HWND, UiaNode *);
typedef HRESULT(WINAPI *NavigateFn)(UiaNode, int, struct UiaTrueCondition *, struct UiaCacheRequestC *, SAFEARRAY **,
                                    BSTR *);
typedef HRESULT(WINAPI *GetPropertyFn)(UiaNode, int, VARIANT *);
typedef HRESULT(WINAPI *NodeFromVariantFn)(VARIANT *, UiaNode *);
typedef BOOL(WINAPI *NodeReleaseFn)(UiaNode);

static struct
{
    NavigateFn Navigate;
    GetPropertyFn GetProperty;
    NodeFromVariantFn NodeFromVariant;
    NodeReleaseFn Release;
} Uia;

/* The node next to Node in the given direction, or NULL. */
static UiaNode Step(UiaNode Node, int Direction)
{
    struct UiaTrueCondition all = {0};
    struct UiaCacheRequestC request = {&all, 1, NULL, 0, NULL, 0, 1};
    SAFEARRAY *data = NULL;
    BSTR tree = NULL;
    UiaNode next = NULL;
    if (SUCCEEDED(Uia.Navigate(Node, Direction, &all, &request, &data, &tree)) && data) {
        LONG index[2] = {0, 0};
        VARIANT element;
        VariantInit(&element);
        if (SUCCEEDED(SafeArrayGetElement(data, index, &element)))
            Uia.NodeFromVariant(&element, &next);
        /* The node now belongs to us; the array's reference goes with it. */
        SafeArrayDestroy(data);
    }
    SysFreeString(tree);
    return next;
}

static void PrintNode(UiaNode Node, int Depth)
{
    VARIANT type, name;
    VariantInit(&type);
    VariantInit(&name);
    Uia.GetProperty(Node, ControlTypeProperty, &type);
    Uia.GetProperty(Node, NameProperty, &name);
    wchar_t line[600];
    _snwprintf(line, 600, L"%d|%ld|%ls", Depth, type.vt == VT_I4 ? type.lVal : 0L,
               name.vt == VT_BSTR && name.bstrVal ? name.bstrVal : L"");
    line[599] = 0;
    PrintWide("uia_element", line);
    VariantClear(&type);
    VariantClear(&name);
}

static void Walk(UiaNode Node, int Depth, int *Budget)
{
    for (UiaNode child = Step(Node, FirstChild); child && --*Budget > 0;) {
        PrintNode(child, Depth);
        Walk(child, Depth + 1, Budget);
        UiaNode next = Step(child, NextSibling);
        Uia.Release(child);
        child = next;
    }
}

void PrintAutomationTree(HWND Window)
{
    HMODULE core = LoadLibraryW(L"uiautomationcore.dll");
    NodeFromHandleFn fromHandle = core ? (NodeFromHandleFn)(void *)GetProcAddress(core, "UiaNodeFromHandle") : NULL;
    Uia.Navigate = core ? (NavigateFn)(void *)GetProcAddress(core, "UiaNavigate") : NULL;
    Uia.GetProperty = core ? (GetPropertyFn)(void *)GetProcAddress(core, "UiaGetPropertyValue") : NULL;
    Uia.NodeFromVariant = core ? (NodeFromVariantFn)(void *)GetProcAddress(core, "UiaHUiaNodeFromVariant") : NULL;
    Uia.Release = core ? (NodeReleaseFn)(void *)GetProcAddress(core, "UiaNodeRelease") : NULL;
    UiaNode root = NULL;
    HRESULT result = E_NOTIMPL;
    if (fromHandle && Uia.Navigate && Uia.GetProperty && Uia.NodeFromVariant && Uia.Release)
        result = fromHandle(Window, &root);
    if (FAILED(result) || !root) {
        printf("uia=unavailable 0x%08lx\n", (unsigned long)result);
        return;
    }
    printf("uia=ok\n");
    PrintNode(root, 0);
    int budget = 200;
    Walk(root, 1, &budget);
    Uia.Release(root);
}
