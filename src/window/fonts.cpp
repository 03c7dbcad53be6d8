#include "fonts.h"

namespace velkaro {

const QStringList &gothicFamilies()
{
    static const QStringList families = {
        QStringLiteral(u"ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),      QStringLiteral("IPAPGothic"),
        QStringLiteral("IPAGothic"),         QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
        QStringLiteral("TakaoPGothic"),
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

} // namespace velkaro
