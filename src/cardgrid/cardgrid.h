// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cards.h"

#include <array>
#include <cstdint>

namespace velkaro {

class Form;

// The user's marks and the colours of the card labels that show them.
// A cell holds 0 (not marked) or −1 (marked) and only ever changes by bitwise
// complement, so a toggle over a partly marked group inverts it card by card.
class CardGrid
{
public:
    explicit CardGrid(Form &form) : m_form(form) {}

    // The Click handlers of Number(rank), Suit(suit), Card(card) and All.
    void toggleRank(std::int16_t rank);
    void toggleSuit(std::int16_t suit);
    void toggleCard(CardNumber card);
    void toggleAll();

    // Gives all 52 labels their selection colours, in card-number order.
    void showCards() const;
    // Gives one label its selection colour; NoCard (or any negative number) is ignored.
    void restoreCard(CardNumber card) const;

    std::int16_t cell(int rank, int suit) const { return m_marks[rank][suit]; }
    bool isMarked(CardNumber card) const { return m_marks[rankOf(card)][suitOf(card)] != 0; }
    Colour selectionColour(CardNumber card) const { return isMarked(card) ? MarkedColour : UnmarkedColour; }

private:
    void complement(int rank, int suit);

    std::array<std::array<std::int16_t, SuitCount>, RankCount> m_marks{};
    Form &m_form;
};

} // namespace velkaro
