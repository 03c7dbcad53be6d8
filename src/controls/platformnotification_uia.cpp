// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "platformnotification.h"

#include <QWidget>

#include <windows.h>
#include <oleauto.h>
#include <uiautomationcore.h>

namespace velkaro {

namespace {

// Qt's UI Automation bridge raises nothing when a notification appears, so the
// sentence goes out as UI Automation's own notification event, which Narrator
// and NVDA speak. The function came with Windows 10 1709 and is looked up at run
// time: where it is missing, the announcement stays the notification widget.
using RaiseNotificationEvent = HRESULT(WINAPI *)(IRawElementProviderSimple *, int kind, int processing,
                                                 BSTR displayString, BSTR activityId);
using HostProviderFromHwnd = HRESULT(WINAPI *)(HWND, IRawElementProviderSimple **);

// NotificationKind_ActionCompleted and NotificationProcessing_ImportantMostRecent,
// which older MinGW-w64 headers do not declare: a sentence that a newer one
// makes stale need not be read to its end.
constexpr int ActionCompleted = 2;
constexpr int ImportantMostRecent = 1;

struct UiaFunctions
{
    RaiseNotificationEvent raiseNotificationEvent = nullptr;
    HostProviderFromHwnd hostProviderFromHwnd = nullptr;
};

template<typename Function>
Function resolve(HMODULE module, const char *name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void *>(GetProcAddress(module, name)));
}

const UiaFunctions &uiaFunctions()
{
    static const UiaFunctions functions = [] {
        UiaFunctions found;
        if (HMODULE core = LoadLibraryW(L"uiautomationcore.dll")) {
            found.raiseNotificationEvent = resolve<RaiseNotificationEvent>(core, "UiaRaiseNotificationEvent");
            found.hostProviderFromHwnd = resolve<HostProviderFromHwnd>(core, "UiaHostProviderFromHwnd");
        }
        return found;
    }();
    return functions;
}

// The window itself as the event's source: UI Automation takes all else about
// it (name, place, process) from the window's own provider.
class WindowEventSource final : public IRawElementProviderSimple
{
public:
    WindowEventSource(HWND window, HostProviderFromHwnd hostProviderFromHwnd)
        : m_window(window), m_hostProviderFromHwnd(hostProviderFromHwnd)
    {
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple)) {
            *object = static_cast<IRawElementProviderSimple *>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&m_references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions *options) override
    {
        *options = static_cast<ProviderOptions>(ProviderOptions_ServerSideProvider | ProviderOptions_UseComThreading);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID, IUnknown **provider) override
    {
        *provider = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID, VARIANT *value) override
    {
        value->vt = VT_EMPTY;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple **host) override
    {
        return m_hostProviderFromHwnd(m_window, host);
    }

private:
    ~WindowEventSource() = default;

    const HWND m_window;
    const HostProviderFromHwnd m_hostProviderFromHwnd;
    LONG m_references = 1;
};

} // namespace

void raisePlatformNotification(const QWidget &window, const QString &sentence)
{
    const UiaFunctions &uia = uiaFunctions();
    // A window not yet made native has no one to hear it.
    const auto hwnd = reinterpret_cast<HWND>(window.window()->internalWinId());
    if (!uia.raiseNotificationEvent || !uia.hostProviderFromHwnd || !hwnd)
        return;
    auto *source = new WindowEventSource(hwnd, uia.hostProviderFromHwnd);
    BSTR text = SysAllocStringLen(reinterpret_cast<const OLECHAR *>(sentence.utf16()), UINT(sentence.size()));
    BSTR activity = SysAllocString(L"Velkaro.Announcement");
    uia.raiseNotificationEvent(source, ActionCompleted, ImportantMostRecent, text, activity);
    SysFreeString(activity);
    SysFreeString(text);
    source->Release();
}

} // namespace velkaro
