// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace velkaro {

// A colour as the window's controls take it: 0x00BBGGRR, red in the low byte.
struct Colour
{
    std::uint32_t bgr = 0;

    constexpr int red() const { return bgr & 0xff; }
    constexpr int green() const { return (bgr >> 8) & 0xff; }
    constexpr int blue() const { return (bgr >> 16) & 0xff; }

    friend constexpr bool operator==(Colour, Colour) = default;
};

} // namespace velkaro
