// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "repaintpace.h"

#include <QByteArray>
#include <QtGlobal>

#ifdef VELKARO_WAYLAND
#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-core.h>
#endif

namespace velkaro {

void setUpRepaintPace()
{
    static constexpr char NoSharedMemory[] = "QT_XCB_NO_MITSHM";
    if (!qEnvironmentVariableIsSet(NoSharedMemory))
        qputenv(NoSharedMemory, "1");
    else if (qgetenv(NoSharedMemory) == "0")
        qunsetenv(NoSharedMemory); // Qt turns shared memory off for any value at all
}

void sendToDisplayServer()
{
#ifdef VELKARO_WAYLAND
    // Qt 6.4 has no public handle on the Wayland connection; its native interface does.
    static wl_display *const display = [] {
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            return static_cast<wl_display *>(nullptr);
        return static_cast<wl_display *>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
    }();
    if (display)
        wl_display_flush(display);
#endif
}

} // namespace velkaro
