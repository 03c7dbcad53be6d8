/*
 * Turns the compiled-in XPM arrays into images and icons. A picture and a size select one array,
 * and an icon holds both sizes for Qt to choose from.
 */
#include "pictures.h"

#include <QImage>
#include <QPixmap>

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
    // Sizes other than 32 select the 16-pixel array; pictureImage asserts the two valid sizes in
    // debug builds.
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

} // namespace

QImage pictureImage(Picture picture, int size)
{
    Q_ASSERT(size == 16 || size == 32);
    return QImage(xpm(picture, size));
}

// Needs the application object to exist, as QPixmap does.
QIcon pictureIcon(Picture picture)
{
    QIcon icon;
    for (const int size : {16, 32})
        icon.addPixmap(QPixmap::fromImage(pictureImage(picture, size)));
    return icon;
}

} // namespace velkaro
