// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "renderingcache.h"

#include "flatlabel.h"

#include <QPainter>

namespace velkaro {

const QPixmap &RenderingCache::rendering(FlatLabel &label)
{
    auto key = std::make_pair(label.text(), label.foreground().rgb());
    auto found = m_renderings.find(key);
    if (found != m_renderings.end())
        return found->second;

    const qreal ratio = label.devicePixelRatioF();
    QPixmap rendering(label.size() * ratio);
    rendering.setDevicePixelRatio(ratio);
    QPainter painter(&rendering);
    label.paintAfresh(painter);
    painter.end();
    return m_renderings.emplace(std::move(key), std::move(rendering)).first->second;
}

} // namespace velkaro
