// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cardgrid/cards.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

namespace velkaro::test {

// Whether any pixel in the rectangle has that colour.
inline bool shows(const QImage &image, const QRect &rect, const QColor &colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb())
                return true;
    return false;
}

// The cards shown in that colour in a look at the window.
inline QList<int> cardsShowing(const QImage &window, const QWidget &form, const QColor &colour)
{
    QList<int> cards;
    for (int n = 0; n < CardCount; ++n) {
        const auto *card = form.findChild<QWidget *>(QStringLiteral("Card(%1)").arg(n));
        if (shows(window, card->geometry(), colour))
            cards << n;
    }
    return cards;
}

// Whether a look at the screen shows the window's results frame as a fresh paint
// of its controls would; origin is where the window's client area lies in the look.
inline bool showsResultsAsPainted(const QImage &look, QWidget &form, QPoint origin = {})
{
    const QRect results = form.findChild<QWidget *>(QStringLiteral("Frame1"))->geometry();
    const QImage shown = look.copy(results.translated(origin)).convertToFormat(QImage::Format_RGB32);
    return shown == form.grab(results).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace velkaro::test
