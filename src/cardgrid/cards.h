// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/colour.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace velkaro {

// A card number: suit × 13 + rank. Ranks are the columns (A … K, left to right),
// suits the rows (spades, hearts, diamonds, clubs, top to bottom).
using CardNumber = std::int16_t;

constexpr int RankCount = 13;
constexpr int SuitCount = 4;
constexpr int CardCount = RankCount * SuitCount;

// The trial run's way of saying that no card has been drawn yet.
constexpr CardNumber NoCard = -1;

constexpr Colour MarkedColour{0x0000FFFF};   // yellow
constexpr Colour UnmarkedColour{0x00E0E0E0}; // light grey
constexpr Colour DrawnColour{0x000000FF};    // red

constexpr std::int16_t rankOf(CardNumber card) { return card % RankCount; }
constexpr std::int16_t suitOf(CardNumber card) { return card / RankCount; }
constexpr CardNumber cardAt(int rank, int suit) { return CardNumber(suit * RankCount + rank); }

constexpr std::array<std::string_view, RankCount> RankCaptions = {
    "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

} // namespace velkaro
