// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QRegion>

#include <memory>

class QBackingStore;
class QWidget;

namespace velkaro {

// Tunes the connection to the display server for a run's one immediate repaint
// per trial. Call before the application object exists.
//
// On X11 Qt sends a window's pixels through MIT shared memory and then waits for
// the server to finish reading the segment: a round trip on every repaint. A
// trial repaints a few hundred pixels, which go through the socket far cheaper
// (docs/performance.md has the figures). So shared memory is off unless the
// user set QT_XCB_NO_MITSHM: any value keeps Qt's own meaning (off), except 0,
// which asks for shared memory.
void tuneDisplayConnection();

// Sends what the last flush of a backing store asked of the display server now,
// not when the event loop next runs. Qt's Wayland platform leaves its requests
// in the connection's buffer until then, so during a run the compositor would
// see the trials only in bursts, and a short run not at all until it ended.
// Elsewhere a flush already reaches the server, and this does nothing.
void sendToDisplayServer();

// Flushes a window's backing store as often as the display server can show it.
// A Wayland compositor shows at most one new buffer of a window a frame, and
// holds on to the last one for a while: a flush then costs Qt a copy of the
// whole window into a free buffer (its size, for a tiling compositor, the
// screen's), and under mutter a wait for the compositor as well. So on Wayland
// a flush goes out when the compositor has asked for the window's next frame,
// with all that was painted since the last; until then what was painted waits
// in the backing store. Elsewhere every flush goes out at once.
class FramePacer
{
public:
    explicit FramePacer(QWidget &window);
    ~FramePacer();
    FramePacer(const FramePacer &) = delete;
    FramePacer &operator=(const FramePacer &) = delete;

    // region: what was just painted, in the window's coordinates.
    void flush(QBackingStore &store, const QRegion &region);
    // What was painted and not yet flushed goes with Qt's next ordinary flush,
    // and the next flush waits for no frame asked for before: the window may
    // since have been hidden and shown again, on a new surface, and the old
    // surface's frame would never come.
    void forget();

private:
    struct Frames; // the platform's part
    // Whether the display server is ready for the window's next frame.
    bool ready();
    // Flushes and, where frames are paced, asks to hear of the next.
    void flushNow(QBackingStore &store, const QRegion &region);

    QWidget &m_window;
    std::unique_ptr<Frames> m_frames;
    QRegion m_unflushed;
};

} // namespace velkaro
