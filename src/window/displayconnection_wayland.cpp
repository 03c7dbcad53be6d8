// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "displayconnection.h"

#include <QGuiApplication>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-core.h>

namespace velkaro {

void sendToDisplayServer()
{
    // Qt 6.4 has no public handle on the Wayland connection; its native interface does.
    static wl_display *const display = [] {
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            return static_cast<wl_display *>(nullptr);
        return static_cast<wl_display *>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
    }();
    if (display)
        wl_display_flush(display);
}

} // namespace velkaro
