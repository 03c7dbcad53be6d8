// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "cardgrid.h"

#include "runtime/form.h"

namespace velkaro {

void CardGrid::complement(int rank, int suit)
{
    m_marks[rank][suit] = std::int16_t(~m_marks[rank][suit]);
}

void CardGrid::toggleRank(std::int16_t rank)
{
    for (int suit = 0; suit < SuitCount; ++suit)
        complement(rank, suit);
    showCards();
}

void CardGrid::toggleSuit(std::int16_t suit)
{
    for (int rank = 0; rank < RankCount; ++rank)
        complement(rank, suit);
    showCards();
}

void CardGrid::toggleCard(CardNumber card)
{
    complement(rankOf(card), suitOf(card));
    showCards();
}

void CardGrid::toggleAll()
{
    for (int suit = 0; suit < SuitCount; ++suit)
        for (int rank = 0; rank < RankCount; ++rank)
            complement(rank, suit);
    showCards();
}

void CardGrid::showCards() const
{
    for (CardNumber card = 0; card < CardCount; ++card)
        m_form.setCardForeground(card, selectionColour(card));
}

void CardGrid::restoreCard(CardNumber card) const
{
    if (card < 0)
        return;
    m_form.setCardForeground(card, selectionColour(card));
}

} // namespace velkaro
