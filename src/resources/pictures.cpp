// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "pictures.h"

#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <array>

#include "pictures/club16.xpm"
#include "pictures/club32.xpm"
#include "pictures/diamond16.xpm"
#include "pictures/diamond32.xpm"
#include "pictures/downarrow16.xpm"
#include "pictures/downarrow32.xpm"
#include "pictures/heart16.xpm"
#include "pictures/heart32.xpm"
#include "pictures/spade16.xpm"
#include "pictures/spade32.xpm"

namespace velkaro {

namespace {

using Xpm = const char *const *;

Xpm xpm(Picture picture, int size)
{
    const bool large = size == 32;
    switch (picture) {
    case Picture::DownArrow: return large ? downarrow32 : downarrow16;
    case Picture::Spade: return large ? spade32 : spade16;
    case Picture::Heart: return large ? heart32 : heart16;
    case Picture::Diamond: return large ? diamond32 : diamond16;
    case Picture::Club: return large ? club32 : club16;
    }
    Q_UNREACHABLE();
}

// A picture's icon decodes an image only when a size of it is first shown, so
// that building the window decodes none, and the 16-pixel images of the
// buttons, which show 32 pixels, never.
class PictureIconEngine final : public QIconEngine
{
public:
    explicit PictureIconEngine(Picture picture) : m_picture(picture) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // A plain icon of the one image does the scaling and the disabled look.
        return QIcon(image(size)).pixmap(size, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {QSize(16, 16), QSize(32, 32)}; }

    QIconEngine *clone() const override { return new PictureIconEngine(m_picture); }

    QString key() const override { return QStringLiteral("velkaro-picture"); }

private:
    const QPixmap &image(const QSize &size)
    {
        const bool large = size.width() > 16 || size.height() > 16;
        QPixmap &decoded = m_images[large];
        if (decoded.isNull())
            decoded = QPixmap::fromImage(pictureImage(m_picture, large ? 32 : 16));
        return decoded;
    }

    Picture m_picture;
    std::array<QPixmap, 2> m_images;
};

} // namespace

QImage pictureImage(Picture picture, int size)
{
    Q_ASSERT(size == 16 || size == 32);
    return QImage(xpm(picture, size));
}

QIcon pictureIcon(Picture picture)
{
    return QIcon(new PictureIconEngine(picture));
}

} // namespace velkaro
