// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

class QColor;
class QPalette;

namespace velkaro {

// The window's pictures, its credit and its cards are drawn in fixed colours
// for a light face: on a dark scheme's buttons and ground they would sink.
// So the application keeps a light face whatever the desktop's scheme: the
// platform's own where it is light and readable, else the light one the
// toolkit draws with no theme. It holds when the scheme changes while the
// window is open. Call once the application object exists, before the window
// is made.
void keepLightFace();

// Whether, in the active and the inactive window alike, text, captions and the
// text box's text are dark on light, each at least 4.5 : 1 against its ground.
bool isLightFace(const QPalette &palette);

// The contrast of two colours as WCAG 2.1 measures it, 1 to 21.
double contrastRatio(const QColor &first, const QColor &second);

} // namespace velkaro
