// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "application.h"

namespace velkaro {

// A desktop lends the application its fonts and its assistive technology.
void preparePlatform() {}
void adaptApplicationToPlatform() {}
void windowShownOnPlatform(QWidget &) {}

} // namespace velkaro
