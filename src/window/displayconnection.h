// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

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

} // namespace velkaro
