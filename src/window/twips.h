// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

namespace velkaro {

// Places and sizes are given in twips; at 96 dpi fifteen of them make a pixel.
constexpr int TwipsPerPixel = 15;

constexpr QRect twipsRect(int x, int y, int width, int height)
{
    return QRect(x / TwipsPerPixel, y / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel);
}

} // namespace velkaro
