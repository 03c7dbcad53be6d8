// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

namespace velkaro {

// Mirrors the program's windows into the page it runs in, from now until the
// page closes: a browser gives assistive technology nothing of what the
// toolkit draws into its canvas. Does nothing on a page without the mirror's
// script.
void mirrorIntoPage();

} // namespace velkaro
