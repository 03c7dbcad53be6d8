// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "application.h"

#include "resources/fonts.h"
#include "webbridge/browserpage.h"

#include <QApplication>

namespace velkaro {

// A browser lends no font for Japanese: the message box too takes the window's.
void adaptApplicationToPlatform()
{
    QApplication::setFont(windowFont());
}

void windowShownOnPlatform()
{
    mirrorIntoPage();
}

} // namespace velkaro
