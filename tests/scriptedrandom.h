#pragma once

#include "cardgrid/cards.h"
#include "runtime/randomsource.h"

#include <QList>

namespace velkaro::test {

// Draws the given cards in turn, starting over at the end of the list.
class ScriptedRandomSource final : public RandomSource
{
public:
    explicit ScriptedRandomSource(QList<int> cards) : m_cards(std::move(cards)) {}

    float next() override
    {
        const int card = m_cards.at(m_taken++ % m_cards.size());
        return (float(card) + 0.5f) / float(CardCount);
    }

    qsizetype taken() const { return m_taken; }

private:
    QList<int> m_cards;
    qsizetype m_taken = 0;
};

} // namespace velkaro::test
