// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "announcements.h"

#include "cardgrid/cardgrid.h"
#include "runtime/textformat.h"

#include <cassert>

namespace velkaro {

// A button's name says what it covers: ハートの行の印を反転 covers ハートの行.
std::u16string linesMarksAnnouncement(std::u16string_view buttonName, const CardGrid &grid, int suit, int rank)
{
    static constexpr std::u16string_view Inverts = u"の印を反転";
    // The name must end in the suffix. Release builds drop the assert, and removing more
    // characters than a view holds is undefined.
    assert(buttonName.ends_with(Inverts));
    buttonName.remove_suffix(Inverts.size());
    std::int16_t cards = 0;
    std::int16_t marked = 0;
    for (CardNumber card = 0; card < CardCount; ++card) {
        // AnyLine lifts the test of its own argument: suit 1 with AnyLine as rank covers 13 cards,
        // while a suit given with a rank covers one.
        const bool covered = (suit == AnyLine || suitOf(card) == suit) && (rank == AnyLine || rankOf(card) == rank);
        cards += covered;
        // A bool adds 0 or 1, so a marked card outside the line counts in neither total.
        marked += covered && grid.isMarked(card);
    }
    return std::u16string(buttonName) + u"、" + std::u16string(formatInt16(cards).view()) + u" 枚のうち "
           + std::u16string(formatInt16(marked).view()) + u" 枚に印";
}

std::u16string cardMarkAnnouncement(std::u16string_view card, bool marked)
{
    return std::u16string(card) + (marked ? u" に印" : u" の印なし");
}

std::u16string resultsAnnouncement(std::u16string_view trials, std::u16string_view hits,
                                   std::u16string_view probability)
{
    // The results go in as the caller gives them; nothing is reformatted here.
    return u"試行回数 " + std::u16string(trials) + u" 合致件数 " + std::u16string(hits) + u" 確率 "
           + std::u16string(probability);
}

} // namespace velkaro
