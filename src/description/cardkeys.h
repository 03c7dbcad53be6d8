// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace velkaro {

// A single card from the keyboard, where the cards take no focus: on a suit's
// row button the rank keys (A, 2 … 9, 1 or 0 for 10, J, Q, K) name that suit's
// card of that rank; on a rank's column button the suit keys (S, H, D, C) name
// that rank's card of that suit. A key is its character, a letter in either case.
constexpr char32_t lowerCase(char32_t key)
{
    return key >= U'A' && key <= U'Z' ? key - U'A' + U'a' : key;
}

constexpr std::optional<int> rankOfKey(char32_t key)
{
    switch (lowerCase(key)) {
    case U'a': return 0;
    case U'1':
    case U'0': return 9;
    case U'j': return 10;
    case U'q': return 11;
    case U'k': return 12;
    default:
        if (key >= U'2' && key <= U'9')
            return int(key - U'2') + 1;
        return std::nullopt;
    }
}

constexpr std::optional<int> suitOfKey(char32_t key)
{
    switch (lowerCase(key)) {
    case U's': return 0;
    case U'h': return 1;
    case U'd': return 2;
    case U'c': return 3;
    default: return std::nullopt;
    }
}

} // namespace velkaro
