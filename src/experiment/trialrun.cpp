// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "trialrun.h"

#include "cardgrid/cardgrid.h"
#include "runtime/form.h"
#include "runtime/randomsource.h"
#include "runtime/textconversion.h"
#include "runtime/textformat.h"

namespace velkaro {

CardNumber drawCard(float r)
{
    // r is below 1, so the product truncates to 0 … 51.
    return CardNumber(double(r) * CardCount);
}

bool TrialRun::run()
{
    if (!start())
        return false;
    while (runNextTrial()) {}
    return true;
}

bool TrialRun::start()
{
    const std::optional<std::int16_t> trialCount = textToInt16(m_form.trialCountText(), m_form);
    if (!trialCount || *trialCount < 1)
        return false;
    m_trialCount = *trialCount;
    m_trial = 0;
    m_matchCount = 0;
    m_previousCard = NoCard;
    return true;
}

bool TrialRun::runNextTrial()
{
    const auto trialNumber = std::int16_t(++m_trial);
    m_grid.restoreCard(m_previousCard);
    const CardNumber drawnCard = drawCard(m_random.next());
    if (m_grid.isMarked(drawnCard))
        ++m_matchCount;
    m_form.setCardForeground(drawnCard, DrawnColour);
    m_previousCard = drawnCard;
    m_form.setCaption(ResultLabel::Hit, formatInt16(m_matchCount).view());
    m_form.setCaption(ResultLabel::Trial, formatInt16(trialNumber).view());
    const auto observed = float(double(m_matchCount) / trialNumber);
    m_form.setCaption(ResultLabel::Probability, formatProbability(observed).view());
    m_form.repaintNow();
    if (m_trial < m_trialCount)
        return true;
    m_grid.restoreCard(m_previousCard);
    m_previousCard = NoCard;
    return false;
}

} // namespace velkaro
