// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

namespace velkaro {

// Gives every line edit an accessible text interface of our own. The toolkit's
// (Qt 6.4) never returns when a screen reader asks for the word at the end of
// the text, which is where the caret of a count typed in usually is, and it
// reports runs of text attributes of no length, at which a screen reader stops
// reading. Ours answers every boundary at every offset and reports one run over
// the whole text.
void installTextBoxAccessibility();

} // namespace velkaro
