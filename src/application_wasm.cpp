// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "application.h"

#include "resources/fonts.h"
#include "webbridge/browserpage.h"

#include <QApplication>
#include <QWidget>

namespace velkaro {

// Qt's input context for the browser moves the page's focus into a hidden text
// field of its own whenever the window's focus moves, away from the mirror's
// elements that a screen reader and the keyboard are on. Keys reach the window
// without it, and the mirror's text field brings a phone's keyboard.
void preparePlatform()
{
    qputenv("QT_IM_MODULE", "none");
}

// A browser lends no font for Japanese: the message box too takes the window's.
void adaptApplicationToPlatform()
{
    QApplication::setFont(windowFont());
}

// The browser does not activate the page's window for it, and a window that is
// not active takes no focus: the first click on a button would not give it the
// focus, nor its element the page's.
void windowShownOnPlatform(QWidget &window)
{
    window.activateWindow();
    mirrorIntoPage();
}

} // namespace velkaro
