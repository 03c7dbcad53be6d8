// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "cardgrid/cardgrid.h"
#include "recordingform.h"

#include <QTest>

#include <set>

using namespace velkaro;
using test::RecordingForm;
using Marks = std::set<int>;

Q_DECLARE_METATYPE(Marks)

namespace {

// "R4" clicks Number(4), "S2" Suit(2), "C51" Card(51), "A" the All button.
void click(CardGrid &grid, QStringView what)
{
    const auto index = std::int16_t(what.mid(1).toInt());
    switch (what.front().unicode()) {
    case u'R': grid.toggleRank(index); break;
    case u'S': grid.toggleSuit(index); break;
    case u'C': grid.toggleCard(index); break;
    case u'A': grid.toggleAll(); break;
    default: QFAIL("unknown click");
    }
}

Marks range(int first, int last)
{
    Marks marks;
    for (int card = first; card <= last; ++card)
        marks.insert(card);
    return marks;
}

} // namespace

class TestCardGrid : public QObject
{
    Q_OBJECT

private slots:
    void cardNumbering_data();
    void cardNumbering();
    void toggles_data();
    void toggles();
    void everyToggleRecoloursAllLabelsOnceWithoutRepaint_data();
    void everyToggleRecoloursAllLabelsOnceWithoutRepaint();
    void restoreCard_data();
    void restoreCard();
};

void TestCardGrid::cardNumbering_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("rank");
    QTest::addColumn<int>("suit");
    QTest::addColumn<QString>("caption");

    QTest::newRow("first card") << 0 << 0 << 0 << "A";
    QTest::newRow("ten of spades") << 9 << 9 << 0 << "10";
    QTest::newRow("end of first row") << 12 << 12 << 0 << "K";
    QTest::newRow("start of second row") << 13 << 0 << 1 << "A";
    QTest::newRow("middle of third row") << 30 << 4 << 2 << "5";
    QTest::newRow("last card") << 51 << 12 << 3 << "K";
}

void TestCardGrid::cardNumbering()
{
    QFETCH(int, card);
    QFETCH(int, rank);
    QFETCH(int, suit);
    QFETCH(QString, caption);

    QCOMPARE(rankOf(CardNumber(card)), rank);
    QCOMPARE(suitOf(CardNumber(card)), suit);
    QCOMPARE(cardAt(rank, suit), card);
    QCOMPARE(QString::fromLatin1(RankCaptions[rank]), caption);

    // The card's own click flips exactly its cell.
    RecordingForm form;
    CardGrid grid(form);
    grid.toggleCard(CardNumber(card));
    for (int r = 0; r < RankCount; ++r)
        for (int s = 0; s < SuitCount; ++s)
            QCOMPARE(grid.cell(r, s), r == rank && s == suit ? -1 : 0);
}

void TestCardGrid::toggles_data()
{
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<Marks>("marked");

    QTest::newRow("rank on a new grid") << "R0" << Marks{0, 13, 26, 39};
    QTest::newRow("rank twice") << "R0 R0" << Marks{};
    QTest::newRow("rank inverts a partly marked column") << "C0 R0" << Marks{13, 26, 39};
    QTest::newRow("suit marks its row only") << "S3" << range(39, 51);
    QTest::newRow("suit twice") << "S1 S1" << Marks{};
    QTest::newRow("card") << "C51" << Marks{51};
    QTest::newRow("card twice") << "C12 C12" << Marks{};
    QTest::newRow("all on a new grid") << "A" << range(0, 51);
    QTest::newRow("all twice") << "A A" << Marks{};
    QTest::newRow("all inverts a partly marked grid") << "S0 A" << range(13, 51);
    QTest::newRow("rank then suit leaves the crossing as it was")
        << "R4 S2" << Marks{4, 17, 43, 26, 27, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38};
    QTest::newRow("suit, rank and card together") << "S0 R0 C13" << Marks{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 26, 39};
}

void TestCardGrid::toggles()
{
    QFETCH(QString, clicks);
    QFETCH(Marks, marked);

    RecordingForm form;
    CardGrid grid(form);
    for (const QStringView what : QStringView(clicks).split(u' '))
        click(grid, what);

    for (int card = 0; card < CardCount; ++card) {
        const bool expected = marked.count(card) == 1;
        QCOMPARE(grid.cell(card % 13, card / 13), expected ? -1 : 0);
        QCOMPARE(grid.isMarked(CardNumber(card)), expected);
        QCOMPARE(form.cardColours[card], expected ? MarkedColour : UnmarkedColour);
    }
}

void TestCardGrid::everyToggleRecoloursAllLabelsOnceWithoutRepaint_data()
{
    QTest::addColumn<QString>("click");
    QTest::newRow("rank") << "R7";
    QTest::newRow("suit") << "S2";
    QTest::newRow("card") << "C30";
    QTest::newRow("all") << "A";
}

void TestCardGrid::everyToggleRecoloursAllLabelsOnceWithoutRepaint()
{
    QFETCH(QString, click);

    RecordingForm form;
    CardGrid grid(form);
    ::click(grid, click);

    QCOMPARE(form.events.size(), CardCount);
    for (int card = 0; card < CardCount; ++card) {
        const auto *write = std::get_if<RecordingForm::CardWrite>(&form.events[card]);
        QVERIFY(write);
        QCOMPARE(write->card, card);
    }
}

void TestCardGrid::restoreCard_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("marked");

    QTest::newRow("marked card") << 26 << true;
    QTest::newRow("unmarked card") << 26 << false;
    QTest::newRow("last card marked") << 51 << true;
}

void TestCardGrid::restoreCard()
{
    QFETCH(int, card);
    QFETCH(bool, marked);

    RecordingForm form;
    CardGrid grid(form);
    if (marked)
        grid.toggleCard(CardNumber(card));
    form.setCardForeground(CardNumber(card), DrawnColour);
    form.events.clear();

    grid.restoreCard(CardNumber(card));
    QCOMPARE(form.events.size(), 1);
    QCOMPARE(form.cardColours[card], marked ? MarkedColour : UnmarkedColour);

    const auto before = form.cardColours;
    form.events.clear();
    grid.restoreCard(NoCard);
    QVERIFY(form.events.isEmpty());
    QCOMPARE(form.cardColours, before);
}

QTEST_GUILESS_MAIN(TestCardGrid)
#include "tst_cardgrid.moc"
