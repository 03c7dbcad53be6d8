// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Writes the desktop's icon files from the window's picture sources, so the
// desktop icons and the Windows icon are never drawn a second time (the
// page's own are its build's, src/page/pictures.py):
//   exportpictures DIR  ->  DIR/heart-16.png, DIR/heart-32.png, DIR/velkaro.ico
#include "resources/pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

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

bool write(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: exportpictures DIRECTORY\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    const QImage small = pictureImage(Picture::Heart, 16).convertToFormat(QImage::Format_ARGB32);
    const QImage large = pictureImage(Picture::Heart, 32).convertToFormat(QImage::Format_ARGB32);
    const bool written = dir.mkpath(QStringLiteral(".")) && write(dir.filePath(QStringLiteral("heart-16.png")), png(small))
                         && write(dir.filePath(QStringLiteral("heart-32.png")), png(large))
                         && write(dir.filePath(QStringLiteral("velkaro.ico")), ico({small, large}));
    if (!written) {
        std::fprintf(stderr, "exportpictures: cannot write to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
