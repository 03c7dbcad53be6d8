#include "fonts.h"

#include <QFontDatabase>

#include <algorithm>

namespace velkaro {

namespace {

const QStringList &windowFamilies()
{
    static const QStringList families = {
        QStringLiteral("MS UI Gothic"), QStringLiteral("MS Gothic"),  QStringLiteral("Yu Gothic UI"),
        QStringLiteral("Meiryo UI"),    QStringLiteral("IPAGothic"),  QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("VL Gothic"),    QStringLiteral("TakaoGothic"), QStringLiteral("BIZ UDGothic"),
    };
    return families;
}

bool hasAnyOf(const QStringList &families)
{
    return std::any_of(families.begin(), families.end(), [](const QString &family) {
        return QFontDatabase::hasFamily(family);
    });
}

} // namespace

void addBundledFaces()
{
    static const bool added = [] {
        if (!hasAnyOf(gothicFamilies())) {
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/BIZUDPGothic-Regular.ttf"));
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/BIZUDPGothic-Bold.ttf"));
        }
        if (!hasAnyOf(windowFamilies()))
            QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/BIZUDGothic-Regular.ttf"));
        return true;
    }();
    Q_UNUSED(added);
}

const QStringList &gothicFamilies()
{
    static const QStringList families = {
        QStringLiteral(u"ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),   QStringLiteral("Yu Gothic"),
        QStringLiteral("Meiryo"),            QStringLiteral("IPAPGothic"),   QStringLiteral("VL PGothic"),
        QStringLiteral("TakaoPGothic"),      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"),
        QStringLiteral("BIZ UDPGothic"),
    };
    return families;
}

QFont gothicFont(qreal pointSize, QFont::Weight weight, bool italic)
{
    QFont font;
    font.setFamilies(gothicFamilies());
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    font.setItalic(italic);
    return font;
}

QFont windowFont()
{
    QFont font;
    font.setFamilies(windowFamilies());
    font.setPointSize(9);
    return font;
}

} // namespace velkaro
