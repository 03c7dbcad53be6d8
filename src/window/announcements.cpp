// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "announcements.h"

namespace velkaro {

// The sentence names the total before the marked cards, so cards is filled in before marked, the
// reverse of the parameters.
QString linesMarksAnnouncement(const QString &line, int marked, int cards)
{
    return QStringLiteral(u"%1、%2 枚のうち %3 枚に印").arg(line).arg(cards).arg(marked);
}

QString cardMarkAnnouncement(const QString &card, bool marked)
{
    return marked ? QStringLiteral(u"%1 に印").arg(card) : QStringLiteral(u"%1 の印なし").arg(card);
}

// Fills all three in one call, so a percent sign within one text is not taken for a place to fill.
QString resultsAnnouncement(const QString &trials, const QString &hits, const QString &probability)
{
    return QStringLiteral(u"試行回数 %1 合致件数 %2 確率 %3").arg(trials, hits, probability);
}

} // namespace velkaro
