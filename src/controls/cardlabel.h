// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "flatlabel.h"

namespace velkaro {

// A card of the grid. On screen a label whose colour shows its mark; to
// assistive technology a check box whose checked state is that mark, so that a
// screen reader says which cards are marked and hears a toggle change them.
class CardLabel final : public FlatLabel
{
    Q_OBJECT

public:
    using FlatLabel::FlatLabel;

    bool isMarked() const { return m_marked; }
    // Tells assistive technology when the mark changes.
    void setMarked(bool marked);

private:
    bool m_marked = false;
};

} // namespace velkaro
