// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "description/controltable.h"

#include <QFont>

namespace velkaro {

// The face the window was designed with for its captions, "ＭＳ Ｐゴシック", where
// the machine has it; otherwise its closest stand-in there: proportional faces
// with a plain zero first (IPA P Gothic was made to its metrics), and last the
// face that comes with the program, cut to the characters the window shows.
QFont gothicFont(qreal pointSize, QFont::Weight weight, bool italic = false);

// The window's own font, for the controls that set none: the Japanese Gothic UI
// face at 9 points, as on the desktop the window was designed for, with
// half-width digits so that a five-digit count fits the trial-count box; where
// the machine has no such face, the one that comes with the program.
QFont windowFont();

// A face of the window's description.
QFont faceFont(const controls::Face &face);

} // namespace velkaro
