// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "windowplatform.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace velkaro {

RunPace platformRunPace()
{
    return RunPace::PerFrame;
}

// The page is the window's frame: the window fills the screen, which the
// toolkit lays over the page's stage.
Qt::WindowFlags platformFrameFlags()
{
    return Qt::Window | Qt::FramelessWindowHint;
}

QPoint platformOrigin()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().topLeft() : QPoint();
}

// A browser cannot wait in a nested event loop: the box comes up and the run
// handler returns. The box is modal to the window all the same.
void showWarning(QWidget &window, const QString &message)
{
    auto *box = new QMessageBox(QMessageBox::Warning, window.windowTitle(), message, QMessageBox::Ok, &window);
    box->setAttribute(Qt::WA_DeleteOnClose);
    // As on the desktop: a text that could take the focus would not be what the alert says.
    box->setTextInteractionFlags(Qt::NoTextInteraction);
    // Nor does the browser give the window back its activation, and with it the
    // focus, when the box closes.
    QObject::connect(box, &QMessageBox::finished, &window, &QWidget::activateWindow);
    box->open();
}

} // namespace velkaro
