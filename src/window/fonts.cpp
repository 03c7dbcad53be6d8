#include "fonts.h"

namespace velkaro {

const QStringList &gothicFamilies()
{
    static const QStringList families = {
        QStringLiteral(u"ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),   QStringLiteral("Yu Gothic"),
        QStringLiteral("Meiryo"),            QStringLiteral("IPAPGothic"),   QStringLiteral("VL PGothic"),
        QStringLiteral("TakaoPGothic"),      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic"),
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
    static const QStringList families = {
        QStringLiteral("MS UI Gothic"), QStringLiteral("MS Gothic"),  QStringLiteral("Yu Gothic UI"),
        QStringLiteral("Meiryo UI"),    QStringLiteral("IPAGothic"),  QStringLiteral("Noto Sans CJK JP"),
        QStringLiteral("VL Gothic"),    QStringLiteral("TakaoGothic"),
    };
    QFont font;
    font.setFamilies(families);
    font.setPointSize(9);
    return font;
}

} // namespace velkaro
