// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "displayconnection.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <poll.h>

namespace velkaro {

namespace {

// Qt 6.4 has no public handle on the Wayland connection; its native interface does.
wl_display *waylandDisplay()
{
    static wl_display *const display = [] {
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            return static_cast<wl_display *>(nullptr);
        return static_cast<wl_display *>(
            QGuiApplication::platformNativeInterface()->nativeResourceForIntegration("wl_display"));
    }();
    return display;
}

wl_surface *waylandSurface(QWindow *window)
{
    if (!window)
        return nullptr;
    return static_cast<wl_surface *>(
        QGuiApplication::platformNativeInterface()->nativeResourceForWindow("surface", window));
}

} // namespace

void sendToDisplayServer()
{
    if (wl_display *display = waylandDisplay())
        wl_display_flush(display);
}

// The compositor's frame events for the window come on a queue of their own,
// which only the pacer dispatches: Qt's queue is not dispatched during a run,
// and the input events waiting in it are delivered when the run ends.
struct FramePacer::Frames
{
    ~Frames()
    {
        if (pending)
            wl_callback_destroy(pending);
        if (queue)
            wl_event_queue_destroy(queue);
    }

    static void done(void *data, wl_callback *callback, uint32_t)
    {
        auto *frames = static_cast<Frames *>(data);
        wl_callback_destroy(callback);
        frames->pending = nullptr;
    }
    static constexpr wl_callback_listener Listener = {&done};

    // Takes in what the compositor has sent. Qt's own threads read the
    // connection too; libwayland lets each reader take its turn.
    void dispatch()
    {
        wl_display *display = waylandDisplay();
        if (wl_display_prepare_read_queue(display, queue) == 0) {
            pollfd connection{wl_display_get_fd(display), POLLIN, 0};
            if (poll(&connection, 1, 0) > 0)
                wl_display_read_events(display);
            else
                wl_display_cancel_read(display);
        }
        wl_display_dispatch_queue_pending(display, queue);
    }

    wl_event_queue *queue = nullptr;
    // The frame event asked for with the last flush, until it comes.
    wl_callback *pending = nullptr;
};

FramePacer::FramePacer(QWidget &window) : m_window(window) {}
FramePacer::~FramePacer() = default;

void FramePacer::forget()
{
    m_unflushed = QRegion();
    m_frames.reset();
}

bool FramePacer::ready()
{
    if (!m_frames || !m_frames->pending)
        return true;
    m_frames->dispatch();
    return !m_frames->pending;
}

void FramePacer::flushNow(QBackingStore &store, const QRegion &region)
{
    wl_display *display = waylandDisplay();
    wl_surface *surface = display ? waylandSurface(m_window.windowHandle()) : nullptr;
    if (surface) {
        if (!m_frames) {
            m_frames = std::make_unique<Frames>();
            m_frames->queue = wl_display_create_queue(display);
        }
        // Asked before the flush, so that the flush's commit carries it.
        auto *ours = static_cast<wl_surface *>(wl_proxy_create_wrapper(surface));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(ours), m_frames->queue);
        m_frames->pending = wl_surface_frame(ours);
        wl_proxy_wrapper_destroy(ours);
        wl_callback_add_listener(m_frames->pending, &Frames::Listener, m_frames.get());
    }
    store.flush(region);
    sendToDisplayServer();
}

} // namespace velkaro
