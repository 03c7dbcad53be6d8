// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velkaro {

// A caption of up to 15 characters kept by value, so a run can format its three
// captions every trial without touching the heap.
class ShortText
{
public:
    explicit ShortText(std::string_view latin1);

    std::u16string_view view() const { return {m_chars.data(), m_size}; }

private:
    std::array<char16_t, 16> m_chars{};
    std::size_t m_size = 0;
};

// Plain decimal digits with a leading '-' for negatives; no blanks, no group separators.
ShortText formatInt16(std::int16_t value);

// The "#0.000" format: at least one digit before the point, exactly three after,
// an exact half rounded away from zero as taught in school, and always '.',
// whatever the user's locale.
ShortText formatProbability(float value);

} // namespace velkaro
