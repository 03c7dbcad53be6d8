#pragma once

#include "cardgrid/cards.h"

#include <QColor>
#include <QImage>
#include <QList>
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

} // namespace velkaro::test
