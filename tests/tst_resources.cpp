// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "resources/pictures.h"

#include <QIcon>
#include <QImage>
#include <QTest>

#include <utility>

using namespace velkaro;

// Checks that each of five pictures renders at 16 and 32 pixels with a transparent corner and an
// opaque centre, and that its icon offers just those two sizes. The data function crosses pictures
// with sizes, and the test body runs once for each resulting row.
Q_DECLARE_METATYPE(velkaro::Picture)

class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void picturesHaveBothSizes_data();
    void picturesHaveBothSizes();
};

void TestResources::picturesHaveBothSizes_data()
{
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<int>("size");

    const std::pair<const char *, Picture> pictures[] = {{"down arrow", Picture::DownArrow},
                                                         {"spade", Picture::Spade},
                                                         {"heart", Picture::Heart},
                                                         {"diamond", Picture::Diamond},
                                                         {"club", Picture::Club}};
    // Five pictures times two sizes give ten rows, with names such as "spade 16".
    for (const auto &[name, picture] : pictures)
        for (const int size : {16, 32})
            QTest::addRow("%s %d", name, size) << picture << size;
}

void TestResources::picturesHaveBothSizes()
{
    QFETCH(Picture, picture);
    QFETCH(int, size);

    const QImage image = pictureImage(picture, size);
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    // Something is drawn: the figure is opaque somewhere.
    QVERIFY(qAlpha(image.pixel(size / 2, size / 2)) == 255);
    const QIcon icon = pictureIcon(picture);
    // Lists compare in order, so 16 has to come before 32.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
}

// Pixmap-based icons need a GUI application object, which QTEST_GUILESS_MAIN would not create.
QTEST_MAIN(TestResources)
#include "tst_resources.moc"
