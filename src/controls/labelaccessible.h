// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

namespace velkaro {

// Lets screen readers read our painted labels: their accessible name is the
// caption, unless the label has an accessible name of its own. A card label is
// a check box, checked when the card is marked, whose toggle and press actions
// click it.
void installLabelAccessibility();

} // namespace velkaro
