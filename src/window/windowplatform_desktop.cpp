// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "windowplatform.h"

#include <QMessageBox>

namespace velkaro {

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
    QMessageBox box(QMessageBox::Warning, window.windowTitle(), message, QMessageBox::Ok, &window);
    // A text that can take the focus is one of an alert's controls to a screen
    // reader, which then passes over it (Orca 51 does): the message is read only.
    box.setTextInteractionFlags(Qt::NoTextInteraction);
    box.exec();
}

} // namespace velkaro
