// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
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
//
// Where the display shows nothing until control goes back to it (a browser),
// the window runs the same trials in slices: start(), then runNextTrial() until
// it returns false.
class TrialRun
{
public:
    TrialRun(const CardGrid &grid, RandomSource &random, Form &form)
        : m_grid(grid), m_random(random), m_form(form)
    {}

    // False, with nothing changed, when the count is refused or is no trial at all.
    bool run();

    // Reads the trial count. False, with nothing changed, when the count is
    // refused or there is no trial to run.
    bool start();
    // Draws, counts and paints the next trial of the run started; after the
    // last one, restores the card it drew. Tells whether trials remain.
    bool runNextTrial();

private:
    const CardGrid &m_grid;
    RandomSource &m_random;
    Form &m_form;

    // An int counter: a 16-bit one would wrap after trial 32767 instead of ending.
    int m_trialCount = 0;
    int m_trial = 0;
    std::int16_t m_matchCount = 0;
    CardNumber m_previousCard = NoCard;
};

} // namespace velkaro
