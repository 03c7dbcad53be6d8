// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>

namespace velkaro {

inline double integerPart(double value) { return std::trunc(value); }

// For whole-numbered values in range only; every caller passes a card number 0 … 51.
constexpr std::int16_t toInt16(double wholeNumber) { return static_cast<std::int16_t>(wholeNumber); }

constexpr double divide(std::int16_t dividend, std::int16_t divisor)
{
    return double(dividend) / double(divisor);
}

} // namespace velkaro
