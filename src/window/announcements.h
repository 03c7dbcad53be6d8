// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace velkaro {

// What a screen reader is told, once and short, after a change it would not
// otherwise hear: its reader follows the focus, and neither the cards a button
// toggles nor the results of a run have it.

// After a row, column or all button: how many of the cards it covers are marked.
QString linesMarksAnnouncement(const QString &line, int marked, int cards);
// After a single card's toggle, whatever made it.
QString cardMarkAnnouncement(const QString &card, bool marked);
// At the end of a run, the three results with their captions.
QString resultsAnnouncement(const QString &trials, const QString &hits, const QString &probability);

} // namespace velkaro
