// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "colour.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace velkaro {

// The three labels whose captions a run writes.
enum class ResultLabel { Trial, Hit, Probability };

// What the core asks of the window: the writes to its controls, the read of the
// trial-count box, the immediate repaint and the report of a run-time error.
// Writes show at the next repaint; only repaintNow() forces one.
class Form
{
public:
    virtual ~Form() = default;

    virtual void setCardForeground(std::int16_t card, Colour colour) = 0;
    virtual void setCaption(ResultLabel label, std::u16string_view text) = 0;
    virtual std::u16string trialCountText() const = 0;
    // Returns once every write so far is on screen, without handling any other event.
    virtual void repaintNow() = 0;
    virtual void reportError(const std::u16string &message) = 0;
};

} // namespace velkaro
