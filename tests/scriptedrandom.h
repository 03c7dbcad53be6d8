// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cardgrid/cards.h"
#include "runtime/randomsource.h"

#include <QList>

#include <functional>

namespace velkaro::test {

// Draws the given cards in turn, starting over at the end of the list.
class ScriptedRandomSource final : public RandomSource
{
public:
    explicit ScriptedRandomSource(QList<int> cards) : m_cards(std::move(cards)) {}

    // Called before each draw with the number of draws so far: a look at the
    // window between two trials of a run.
    void beforeEachDraw(std::function<void(qsizetype taken)> look) { m_look = std::move(look); }

    float next() override
    {
        if (m_look)
            m_look(m_taken);
        const int card = m_cards.at(m_taken++ % m_cards.size());
        return (float(card) + 0.5f) / float(CardCount);
    }

    qsizetype taken() const { return m_taken; }

private:
    QList<int> m_cards;
    qsizetype m_taken = 0;
    std::function<void(qsizetype)> m_look;
};

} // namespace velkaro::test
