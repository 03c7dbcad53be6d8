// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "windowplatform.h"

#include <QMessageBox>

namespace velkaro {

RunPace platformRunPace()
{
    return RunPace::EveryTrial;
}

// No minimise and no maximise button: only the title, the system menu and close.
Qt::WindowFlags platformFrameFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
         | Qt::WindowCloseButtonHint;
}

QPoint platformOrigin()
{
    return QPoint(24, 50);
}

void showWarning(QWidget &window, const QString &message)
{
    QMessageBox::warning(&window, window.windowTitle(), message);
}

} // namespace velkaro
