// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// What a Windows screen reader is given of Velkaro's window, read as one reads
// it: through UI Automation's client API, in a process of its own. Prints one
// line per element, "kind<TAB>name", in UTF-8.
//
//   uia_client tree              every element under the window, in tree order
//   uia_client focus SECONDS     each element that takes the focus, for SECONDS,
//                                after a first line "listening"
//   uia_client dialog            every element under the window that has the
//                                focus (a message box), those that can take
//                                the focus with a third column, "focusable"
#include <windows.h>
#include <initguid.h>
#include <oleauto.h>
#include <uiautomation.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

std::mutex printing;

std::string utf8(const wchar_t *text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

// The property functions without "Ex" are not all there in Wine.
VARIANT property(IUIAutomationElement *element, PROPERTYID id)
{
    VARIANT value;
    VariantInit(&value);
    if (FAILED(element->GetCurrentPropertyValueEx(id, TRUE, &value)))
        value.vt = VT_EMPTY;
    return value;
}

const char *kindName(int controlType)
{
    switch (controlType) {
    case UIA_ButtonControlTypeId: return "button";
    case UIA_CheckBoxControlTypeId: return "checkbox";
    case UIA_EditControlTypeId: return "edit";
    case UIA_TextControlTypeId: return "text";
    case UIA_WindowControlTypeId: return "window";
    case UIA_PaneControlTypeId: return "pane";
    case UIA_GroupControlTypeId: return "group";
    default: return nullptr;
    }
}

// With showFocusable, an element that can take the focus says so in a third column.
void printElement(const char *prefix, IUIAutomationElement *element, bool showFocusable = false)
{
    VARIANT type = property(element, UIA_ControlTypePropertyId);
    VARIANT name = property(element, UIA_NamePropertyId);
    VARIANT focusable = property(element, UIA_IsKeyboardFocusablePropertyId);
    const char *kind = type.vt == VT_I4 ? kindName(type.lVal) : nullptr;
    const std::string text = name.vt == VT_BSTR && name.bstrVal ? utf8(name.bstrVal, SysStringLen(name.bstrVal)) : "";
    const char *focusColumn = showFocusable && focusable.vt == VT_BOOL && focusable.boolVal ? "\tfocusable" : "";
    {
        std::lock_guard lock(printing);
        if (kind)
            std::printf("%s%s\t%s%s\n", prefix, kind, text.c_str(), focusColumn);
        else
            std::printf("%scontrol-type-%ld\t%s%s\n", prefix, type.vt == VT_I4 ? type.lVal : 0L, text.c_str(),
                        focusColumn);
        std::fflush(stdout);
    }
    VariantClear(&type);
    VariantClear(&name);
    VariantClear(&focusable);
}

void printDescendants(IUIAutomationTreeWalker *walker, IUIAutomationElement *parent, bool showFocusable = false)
{
    IUIAutomationElement *child = nullptr;
    walker->GetFirstChildElement(parent, &child);
    while (child) {
        printElement("", child, showFocusable);
        printDescendants(walker, child, showFocusable);
        IUIAutomationElement *next = nullptr;
        walker->GetNextSiblingElement(child, &next);
        child->Release();
        child = next;
    }
}

class FocusPrinter final : public IUIAutomationFocusChangedEventHandler
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IUIAutomationFocusChangedEventHandler)) {
            *object = static_cast<IUIAutomationFocusChangedEventHandler *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Lives as long as the program.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    HRESULT STDMETHODCALLTYPE HandleFocusChangedEvent(IUIAutomationElement *sender) override
    {
        printElement("focus\t", sender);
        return S_OK;
    }
};

int fail(const char *what, HRESULT result)
{
    std::fprintf(stderr, "uia_client: %s failed (0x%08lx)\n", what, static_cast<unsigned long>(result));
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    const bool tree = argc == 2 && std::strcmp(argv[1], "tree") == 0;
    const bool dialog = argc == 2 && std::strcmp(argv[1], "dialog") == 0;
    const bool focus = argc == 3 && std::strcmp(argv[1], "focus") == 0;
    if (!tree && !dialog && !focus) {
        std::fprintf(stderr, "usage: uia_client tree | uia_client dialog | uia_client focus SECONDS\n");
        return 2;
    }
    _setmode(_fileno(stdout), _O_BINARY);
    // Events come on UI Automation's own threads.
    HRESULT result = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (FAILED(result))
        return fail("CoInitializeEx", result);
    IUIAutomation *automation = nullptr;
    result = CoCreateInstance(CLSID_CUIAutomation, nullptr, CLSCTX_INPROC_SERVER, IID_IUIAutomation,
                              reinterpret_cast<void **>(&automation));
    if (FAILED(result))
        return fail("CoCreateInstance(CLSID_CUIAutomation)", result);

    if (focus) {
        FocusPrinter printer;
        result = automation->AddFocusChangedEventHandler(nullptr, &printer);
        if (FAILED(result))
            return fail("AddFocusChangedEventHandler", result);
        std::printf("listening\n");
        std::fflush(stdout);
        Sleep(static_cast<DWORD>(std::atoi(argv[2])) * 1000);
        automation->RemoveAllEventHandlers();
    } else {
        // The message box has the window's title too, so it is found as the one with the focus.
        const HWND window = dialog ? GetForegroundWindow() : FindWindowW(nullptr, L"Velkaro");
        if (!window)
            return fail(dialog ? "GetForegroundWindow" : "FindWindow(\"Velkaro\")", HRESULT_FROM_WIN32(GetLastError()));
        IUIAutomationElement *root = nullptr;
        result = automation->ElementFromHandle(window, &root);
        if (FAILED(result))
            return fail("ElementFromHandle", result);
        IUIAutomationCondition *everything = nullptr;
        IUIAutomationTreeWalker *walker = nullptr;
        automation->CreateTrueCondition(&everything);
        result = automation->CreateTreeWalker(everything, &walker);
        if (FAILED(result))
            return fail("CreateTreeWalker", result);
        printElement("", root, dialog);
        printDescendants(walker, root, dialog);
        walker->Release();
        everything->Release();
        root->Release();
    }
    automation->Release();
    CoUninitialize();
    return 0;
}
