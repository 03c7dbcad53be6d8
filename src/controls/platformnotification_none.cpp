// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "platformnotification.h"

namespace velkaro {

// Qt passes the notification widget's appearance on to AT-SPI: nothing more is
// needed there.
void raisePlatformNotification(const QWidget &, const QString &) {}

} // namespace velkaro
