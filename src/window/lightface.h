// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

class QPalette;

namespace velkaro {

// The window's pictures, its credit and its cards are drawn in fixed colours
// for a light face: on a dark scheme's buttons and ground they would sink.
// So the application keeps a light face whatever the desktop's scheme: the
// platform's own where it is light, else the light one the toolkit draws with
// no theme. It holds when the scheme changes while the window is open. Call
// once the application object exists, before the window is made.
void keepLightFace();

// Whether text and ground, and caption and button, are dark on light.
bool isLightFace(const QPalette &palette);

} // namespace velkaro
