// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Writes the program's icon files from the window's picture sources, so the
// desktop icons, the Windows icon and the page's app icons are never drawn a
// second time:
//   exportpictures DIR FACE  ->  DIR/heart-16.png, DIR/heart-32.png, DIR/velkaro.ico,
//                                and the page's DIR/heart-{180,192,512,maskable-512}.png
// FACE is the colour (#rrggbb) behind the heart where an icon must be opaque.
#include "resources/pictures.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cstdio>

using namespace velkaro;

namespace {

QByteArray png(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

void appendLittleEndian16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xff)).append(char(value >> 8));
}

void appendLittleEndian32(QByteArray &out, quint32 value)
{
    appendLittleEndian16(out, quint16(value & 0xffff));
    appendLittleEndian16(out, quint16(value >> 16));
}

// An icon file holding PNG images, as Windows has read them since Vista.
QByteArray ico(const QList<QImage> &images)
{
    constexpr int HeaderSize = 6;
    constexpr int EntrySize = 16;
    QByteArray out;
    appendLittleEndian16(out, 0); // reserved
    appendLittleEndian16(out, 1); // type: icon
    appendLittleEndian16(out, quint16(images.size()));
    QList<QByteArray> payloads;
    quint32 offset = HeaderSize + EntrySize * quint32(images.size());
    for (const QImage &image : images) {
        payloads.append(png(image));
        out.append(char(image.width())).append(char(image.height()));
        out.append(char(0)).append(char(0)); // no palette, reserved
        appendLittleEndian16(out, 1);        // colour planes
        appendLittleEndian16(out, 32);       // bits per pixel
        appendLittleEndian32(out, quint32(payloads.last().size()));
        appendLittleEndian32(out, offset);
        offset += quint32(payloads.last().size());
    }
    for (const QByteArray &payload : std::as_const(payloads))
        out.append(payload);
    return out;
}

// The 32-pixel heart enlarged by a whole factor, pixel for pixel, so that it
// stays as sharp as the window draws it; centred on a square of the given
// size, filled with the face where the icon must be opaque.
QImage enlarged(const QImage &picture, int factor, int size, const QColor &face = Qt::transparent)
{
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(face);
    const int side = picture.width() * factor;
    const int margin = (size - side) / 2;
    QPainter painter(&icon);
    painter.drawImage(QRect(margin, margin, side, side), picture.scaled(side, side, Qt::IgnoreAspectRatio,
                                                                         Qt::FastTransformation));
    return icon;
}

bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

int main(int argc, char *argv[])
{
    const QColor face = argc == 3 ? QColor::fromString(QLatin1StringView(argv[2])) : QColor();
    if (!face.isValid()) {
        std::fprintf(stderr, "usage: exportpictures DIRECTORY FACE-COLOUR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QImage small = pictureImage(Picture::Heart, 16).convertToFormat(QImage::Format_ARGB32);
    const QImage large = pictureImage(Picture::Heart, 32).convertToFormat(QImage::Format_ARGB32);
    const bool written = dir.mkpath(QStringLiteral(".")) && write(dir.filePath(QStringLiteral("heart-16.png")), png(small))
                         && write(dir.filePath(QStringLiteral("heart-32.png")), png(large))
                         && write(dir.filePath(QStringLiteral("velkaro.ico")), ico({small, large}))
                         // An app's icons: a home screen's own square (iPad's, of 180 pixels), and
                         // a maskable one, whose heart stays inside the circle any mask keeps.
                         && write(dir.filePath(QStringLiteral("heart-180.png")), png(enlarged(large, 5, 180, face)))
                         && write(dir.filePath(QStringLiteral("heart-192.png")), png(enlarged(large, 6, 192)))
                         && write(dir.filePath(QStringLiteral("heart-512.png")), png(enlarged(large, 16, 512)))
                         && write(dir.filePath(QStringLiteral("heart-maskable-512.png")),
                                  png(enlarged(large, 9, 512, face)));
    if (!written) {
        std::fprintf(stderr, "exportpictures: cannot write to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
