#include "trialrun.h"

#include "cardgrid/cardgrid.h"
#include "runtime/form.h"
#include "runtime/numeric.h"
#include "runtime/randomsource.h"
#include "runtime/textconversion.h"
#include "runtime/textformat.h"

namespace velkaro {

CardNumber drawCard(float r)
{
    return toInt16(integerPart(double(r) * CardCount));
}

void TrialRun::run()
{
    std::int16_t matchCount = 0;
    const std::optional<std::int16_t> trialCount = textToInt16(m_form.trialCountText(), m_form);
    if (!trialCount)
        return;
    CardNumber previousCard = NoCard;

    // An int counter: a 16-bit one would wrap after trial 32767 instead of ending.
    for (int trial = 1; trial <= *trialCount; ++trial) {
        const auto trialNumber = std::int16_t(trial);
        m_grid.restoreCard(previousCard);
        const CardNumber drawnCard = drawCard(m_random.next());
        if (m_grid.isMarked(drawnCard))
            ++matchCount;
        m_form.setCardForeground(drawnCard, DrawnColour);
        previousCard = drawnCard;
        m_form.setCaption(ResultLabel::Hit, formatInt16(matchCount).view());
        m_form.setCaption(ResultLabel::Trial, formatInt16(trialNumber).view());
        const auto observed = float(divide(matchCount, trialNumber));
        m_form.setCaption(ResultLabel::Probability, formatProbability(observed).view());
        m_form.repaintNow();
    }
    m_grid.restoreCard(previousCard);
}

} // namespace velkaro
