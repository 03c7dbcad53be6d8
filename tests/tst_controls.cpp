// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "controls/numberlabel.h"
#include "resources/fonts.h"

#include <QTest>

using namespace velkaro;
using namespace Qt::StringLiterals;

class TestControls : public QObject
{
    Q_OBJECT

private slots:
    void numberLabelRepaintsOnlyChangedCharacters_data();
    void numberLabelRepaintsOnlyChangedCharacters();
};

void TestControls::numberLabelRepaintsOnlyChangedCharacters_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("changedCharacters"); // counted from the right; -1: nothing

    QTest::newRow("same text") << u"12"_s << u"12"_s << -1;
    QTest::newRow("last digit") << u"1234"_s << u"1235"_s << 1;
    QTest::newRow("carry") << u"1299"_s << u"1300"_s << 3;
    QTest::newRow("one digit more") << u"999"_s << u"1000"_s << 4;
    QTest::newRow("one digit less") << u"10"_s << u"9"_s << 2;
    QTest::newRow("third decimal") << u"0.333"_s << u"0.334"_s << 1;
}

void TestControls::numberLabelRepaintsOnlyChangedCharacters()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(int, changedCharacters);

    NumberLabel label(before, QRect(0, 0, 101, 21), Qt::cyan, Qt::black, nullptr);
    label.setFont(gothicFont(14.25, QFont::Bold));
    const QRect changed = label.setText(after);
    QCOMPARE(label.text(), after);
    if (changedCharacters < 0) {
        QVERIFY(changed.isEmpty());
        return;
    }
    const QFontMetrics metrics(label.font());
    const QString longer = after.size() >= before.size() ? after : before;
    // Each character sits in a cell a whole number of pixels wide.
    int cellsWidth = 0;
    for (const QChar c : longer.right(changedCharacters))
        cellsWidth += metrics.horizontalAdvance(c);
    QCOMPARE(changed, QRect(label.width() - cellsWidth, 0, cellsWidth, label.height()));
}

QTEST_MAIN(TestControls)
#include "tst_controls.moc"
