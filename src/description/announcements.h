// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace velkaro {

class CardGrid;

// What a screen reader is told, once and short, after a change it would not
// otherwise hear: its reader follows the focus, and neither the cards a button
// toggles nor the results of a run have it.

// After a row, column or all button named buttonName ("ハートの行の印を反転"):
// how many of the cards it covers ("ハートの行") are marked. It covers the
// suit's row, the rank's column, or with both AnyLine every card.
constexpr int AnyLine = -1;
std::u16string linesMarksAnnouncement(std::u16string_view buttonName, const CardGrid &grid, int suit, int rank);
// After a single card's toggle, whatever made it.
std::u16string cardMarkAnnouncement(std::u16string_view card, bool marked);
// At the end of a run, the three results with their captions.
std::u16string resultsAnnouncement(std::u16string_view trials, std::u16string_view hits,
                                   std::u16string_view probability);

} // namespace velkaro
