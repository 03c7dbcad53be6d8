// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

namespace velkaro {

// What differs between the desktop's platforms, for the window.
Qt::WindowFlags platformFrameFlags();
// Where the window's client area starts on the screen.
QPoint platformOrigin();
// The message box of a refused trial count.
void showWarning(QWidget &window, const QString &message);

} // namespace velkaro
