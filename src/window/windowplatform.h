// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace velkaro {

// How a run meets the display. Each trial is painted as it is drawn; on the
// desktop it is on screen before the next, but a browser shows nothing until
// control goes back to it, so there the run goes in frames (FramePacedRun).
enum class RunPace { EveryTrial, PerFrame };

// What differs between the desktop and a page, for the window; the build picks
// the file that defines these.
RunPace platformRunPace();
Qt::WindowFlags platformFrameFlags();
// Where the window's client area starts on the screen.
QPoint platformOrigin();
// The message box of a refused trial count.
void showWarning(QWidget &window, const QString &message);

} // namespace velkaro
