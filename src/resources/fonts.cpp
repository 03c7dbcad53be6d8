// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <initializer_list>

namespace velkaro {

namespace {

// The first of the families that the machine has. Where it has none, the face
// that comes with the program (the last family) is registered, from its files.
//
// A font names this one face rather than the whole list: for a list, or for a
// family it lacks, Qt asks fontconfig for the fallbacks of every style and
// script the window shows, which cost more than all else before the first paint.
QString firstInstalled(const QStringList &families, std::initializer_list<const char *> bundledFiles)
{
    // The names as the font database has them: asking it family by family would
    // have fontconfig resolve each name as an alias first.
    static const QStringList installed = QFontDatabase::families();
    for (const QString &family : families)
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    for (const char *file : bundledFiles)
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    return families.last();
}

const QString &gothicFace()
{
    static const QString face = firstInstalled(
        {QStringLiteral(u"ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("Yu Gothic"),
         QStringLiteral("Meiryo"), QStringLiteral("IPAPGothic"), QStringLiteral("VL PGothic"),
         QStringLiteral("TakaoPGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"),
         QStringLiteral("BIZ UDPGothic")},
        {":/fonts/BIZUDPGothic-Regular.ttf", ":/fonts/BIZUDPGothic-Bold.ttf"});
    return face;
}

const QString &windowFace()
{
    static const QString face = firstInstalled(
        {QStringLiteral("MS UI Gothic"), QStringLiteral("MS Gothic"), QStringLiteral("Yu Gothic UI"),
         QStringLiteral("Meiryo UI"), QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP"),
         QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic"), QStringLiteral("BIZ UDGothic")},
        {":/fonts/BIZUDGothic-Regular.ttf"});
    return face;
}

} // namespace

QFont gothicFont(qreal pointSize, QFont::Weight weight, bool italic)
{
    QFont font(gothicFace());
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    font.setItalic(italic);
    return font;
}

QFont windowFont()
{
    return faceFont(controls::WindowFace);
}

QFont faceFont(const controls::Face &face)
{
    if (face.family == controls::Family::Gothic)
        return gothicFont(face.points, face.bold ? QFont::Bold : QFont::Normal, face.italic);
    QFont font(windowFace());
    font.setPointSizeF(face.points);
    font.setBold(face.bold);
    font.setItalic(face.italic);
    return font;
}

} // namespace velkaro
