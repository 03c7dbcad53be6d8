// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "announcements.h"

#include <cassert>

namespace velkaro {

namespace {

std::u16string number(int value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

// A button's name says what it covers: ハートの行の印を反転 covers ハートの行.
std::u16string linesMarksAnnouncement(std::u16string_view buttonName, int marked, int cards)
{
    static constexpr std::u16string_view Inverts = u"の印を反転";
    assert(buttonName.ends_with(Inverts));
    buttonName.remove_suffix(Inverts.size());
    return std::u16string(buttonName) + u"、" + number(cards) + u" 枚のうち " + number(marked) + u" 枚に印";
}

std::u16string cardMarkAnnouncement(std::u16string_view card, bool marked)
{
    return std::u16string(card) + (marked ? u" に印" : u" の印なし");
}

std::u16string resultsAnnouncement(std::u16string_view trials, std::u16string_view hits,
                                   std::u16string_view probability)
{
    return u"試行回数 " + std::u16string(trials) + u" 合致件数 " + std::u16string(hits) + u" 確率 "
           + std::u16string(probability);
}

} // namespace velkaro
