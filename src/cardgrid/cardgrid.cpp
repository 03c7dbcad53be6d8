#include "cardgrid.h"

#include "runtime/form.h"

namespace velkaro {

void CardGrid::complement(int rank, int suit)
{
    Selected[rank][suit] = std::int16_t(~Selected[rank][suit]);
}

void CardGrid::toggleRank(std::int16_t rank)
{
    for (int suit = 0; suit < SuitCount; ++suit)
        complement(rank, suit);
    ShowCards();
}

void CardGrid::toggleSuit(std::int16_t suit)
{
    for (int rank = 0; rank < RankCount; ++rank)
        complement(rank, suit);
    ShowCards();
}

void CardGrid::toggleCard(CardNumber card)
{
    complement(rankOf(card), suitOf(card));
    ShowCards();
}

void CardGrid::toggleAll()
{
    for (int suit = 0; suit < SuitCount; ++suit)
        for (int rank = 0; rank < RankCount; ++rank)
            complement(rank, suit);
    ShowCards();
}

void CardGrid::ShowCards() const
{
    for (CardNumber card = 0; card < CardCount; ++card)
        m_form.setCardForeground(card, selectionColour(card));
}

void CardGrid::RestoreCard(CardNumber card) const
{
    if (card < 0)
        return;
    m_form.setCardForeground(card, selectionColour(card));
}

} // namespace velkaro
