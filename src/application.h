// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace velkaro {

// What the platform asks of the application around its window: before the
// application object exists;
void preparePlatform();
// once it exists, before the window is made;
void adaptApplicationToPlatform();
// Once the window is shown.
void windowShownOnPlatform(QWidget &window);

} // namespace velkaro
