#pragma once

#include "cardgrid/cards.h"

namespace velkaro {

class CardGrid;
class Form;
class RandomSource;

// The card that a random value 0 <= r < 1 stands for: each of the 52 with probability 1/52.
CardNumber drawCard(float r);

// The Click handler of SSCommand1: a whole run of trials, each painted at once.
// It reads the marks and never changes them, and keeps nothing between runs but
// the position of the random sequence.
class TrialRun
{
public:
    TrialRun(const CardGrid &grid, RandomSource &random, Form &form)
        : m_grid(grid), m_random(random), m_form(form)
    {}

    void run();

private:
    const CardGrid &m_grid;
    RandomSource &m_random;
    Form &m_form;
};

} // namespace velkaro
