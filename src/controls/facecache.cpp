// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "facecache.h"

#include "flatlabel.h"

#include <QPainter>

namespace velkaro {

const QPixmap &FaceCache::face(FlatLabel &label)
{
    auto key = std::make_pair(label.text(), label.foreground().rgb());
    auto found = m_faces.find(key);
    if (found != m_faces.end())
        return found->second;

    const qreal ratio = label.devicePixelRatioF();
    QPixmap face(label.size() * ratio);
    face.setDevicePixelRatio(ratio);
    QPainter painter(&face);
    label.paintFace(painter);
    painter.end();
    return m_faces.emplace(std::move(key), std::move(face)).first->second;
}

} // namespace velkaro
