// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "textformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace velkaro {

ShortText::ShortText(std::string_view latin1)
    : m_size(std::min(latin1.size(), m_chars.size()))
{
    std::copy_n(latin1.begin(), m_size, m_chars.begin());
}

ShortText formatInt16(std::int16_t value)
{
    char buffer[8];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return ShortText(std::string_view(buffer, std::size_t(result.ptr - buffer)));
}

ShortText formatProbability(float value)
{
    // A float times 1000 is exact in a double (24 + 10 significant bits), so
    // std::round sees a true half and rounds it away from zero: 1/16 -> 0.063.
    const double thousandths = std::round(double(value) * 1000.0);
    // A caption holds 15 characters, so nothing larger could show anyway; the
    // bound keeps the conversion to an integer defined, NaN included.
    constexpr double Largest = 1e15;
    const double magnitude = std::fabs(thousandths);
    auto rest = std::uint64_t(magnitude < Largest ? magnitude : Largest);

    // "#0.000", written from its end back: the three decimals, the point, and
    // at least one digit before it, so 62 thousandths show as 0.062.
    char text[24];
    char *first = std::end(text);
    for (int decimal = 0; decimal < 3; ++decimal, rest /= 10)
        *--first = char('0' + rest % 10);
    *--first = '.';
    do {
        *--first = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (std::signbit(thousandths))
        *--first = '-';
    return ShortText(std::string_view(first, std::size_t(std::end(text) - first)));
}

} // namespace velkaro
