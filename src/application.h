// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

namespace velkaro {

// What the platform asks of the application around its window: once the
// application object exists, before the window is made.
void adaptApplicationToPlatform();
// Once the window is shown.
void windowShownOnPlatform();

} // namespace velkaro
