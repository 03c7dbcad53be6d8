// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

namespace velkaro {

// On Windows, asks Qt to draw text through GDI, unless the user chose a
// platform (QT_QPA_PLATFORM). Call before the application object exists.
//
// Qt 6.4 draws text there through GDI; Qt 6.8 through DirectWrite, which sets
// the cards' captions wider, so that "10" no longer fits its card. Qt 6.4 takes
// no such option and draws through GDI anyway. Elsewhere this does nothing.
void keepGdiTextOnWindows();

} // namespace velkaro
