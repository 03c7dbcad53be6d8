// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QRgb>
#include <QString>

#include <map>
#include <utility>

namespace velkaro {

class FlatLabel;

// Pictures of labels that look alike but for caption and colour, each rendered
// once: the 52 card labels show 13 captions in 3 colours, so a card repaints by
// copying. Every label sharing a cache must have the same size, font, background
// and alignment.
class RenderingCache
{
public:
    const QPixmap &rendering(FlatLabel &label);

private:
    std::map<std::pair<QString, QRgb>, QPixmap> m_renderings;
};

} // namespace velkaro
