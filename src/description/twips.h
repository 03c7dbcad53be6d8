// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

namespace velkaro {

// Places and sizes are given in twips; at 96 dpi fifteen of them make a pixel.
constexpr int TwipsPerPixel = 15;

// A control's place in pixels in its container.
struct PixelRect
{
    int x = 0, y = 0, width = 0, height = 0;

    friend constexpr bool operator==(const PixelRect &, const PixelRect &) = default;
};

constexpr PixelRect twipsRect(int x, int y, int width, int height)
{
    return {x / TwipsPerPixel, y / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel};
}

} // namespace velkaro
