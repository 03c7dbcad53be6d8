// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

class QWidget;

namespace velkaro {

// Hands an announcement to the platform's own accessibility API as well, where
// that has a means for one that Qt does not pass on; the build picks the file
// that defines it.
void raisePlatformNotification(const QWidget &window, const QString &sentence);

} // namespace velkaro
