// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Random sequences of clicks and runs, checked after every step against a model
// of the marks that knows nothing of the grid's cells or card numbering code.
#include "cardgrid/cardgrid.h"
#include "experiment/trialrun.h"
#include "recordingform.h"
#include "runtime/randomsource.h"
#include "runtime/textformat.h"

#include <QRandomGenerator>
#include <QTest>

#include <bitset>

using namespace velkaro;
using namespace Qt::StringLiterals;
using test::RecordingForm;

namespace {

// The marks as a set of 52 flags, card n = 13 × suit + rank.
struct Model
{
    // A new bitset has all flags clear, so the model starts with nothing marked, as the grid must
    // for the first comparison to hold.
    std::bitset<52> marked;

    // Each card is flipped on its own. With only card 3 marked, rank(3) clears card 3 and sets 16,
    // 29 and 42, so a mixed rank stays mixed instead of becoming uniform.
    void rank(int r)
    {
        for (int s = 0; s < 4; ++s)
            marked.flip(13 * s + r);
    }
    void suit(int s)
    {
        for (int r = 0; r < 13; ++r)
            marked.flip(13 * s + r);
    }
    void card(int n) { marked.flip(n); }
    void all() { marked.flip(); }
};

} // namespace

class TestModel : public QObject
{
    Q_OBJECT

private slots:
    void randomSequences_data();
    void randomSequences();
};

void TestModel::randomSequences_data()
{
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 5u, 8u, 13u, 21u, 34u})
        QTest::newRow(qPrintable(u"seed %1"_s.arg(seed))) << seed;
}

void TestModel::randomSequences()
{
    QFETCH(quint32, seed);

    // Actions and card draws come from separate generators, so the number of draws a run takes
    // does not shift which actions follow.
    QRandomGenerator steps(seed);
    RecordingForm form;
    CardGrid grid(form);
    SeededRandomSource random(seed);
    Model model;
    const QStringList refused{QString(), u"abc"_s, u"40000"_s, u"1.5"_s, u"\u202E7"_s, u"-"_s};

    for (int step = 0; step < 300; ++step) {
        const auto captionsBefore = form.captions;
        const int kind = steps.bounded(6);
        QString what;
        switch (kind) {
        case 0: {
            const int r = steps.bounded(13);
            grid.toggleRank(std::int16_t(r));
            model.rank(r);
            what = u"rank %1"_s.arg(r);
            break;
        }
        case 1: {
            const int s = steps.bounded(4);
            grid.toggleSuit(std::int16_t(s));
            model.suit(s);
            what = u"suit %1"_s.arg(s);
            break;
        }
        case 2: {
            const int n = steps.bounded(52);
            grid.toggleCard(CardNumber(n));
            model.card(n);
            what = u"card %1"_s.arg(n);
            break;
        }
        case 3:
            grid.toggleAll();
            model.all();
            what = u"all"_s;
            break;
        case 4: {
            // A run: the model replays the same random sequence from a copy.
            const int trials = steps.bounded(-3, 41);
            // The copy has to be taken before the run, because the run advances random itself.
            SeededRandomSource replay = random;
            int hits = 0;
            // A draw of 0.5 gives index 26. Draws lie below 1, so the index stays at 51 or less;
            // bitset::test would throw beyond that.
            for (int t = 0; t < trials; ++t)
                hits += model.marked.test(std::size_t(double(replay.next()) * 52.0));
            form.text1 = QString::number(trials);
            TrialRun(grid, random, form).run();
            what = u"run of %1"_s.arg(trials);
            // The guard also keeps the division by trials away from zero. Without a trial, the
            // captions of the previous run must stay.
            if (trials > 0) {
                QCOMPARE(form.caption(ResultLabel::Trial), QString::number(trials));
                QCOMPARE(form.caption(ResultLabel::Hit), QString::number(hits));
                QCOMPARE(form.caption(ResultLabel::Probability), QStringView(formatProbability(float(double(hits) / trials)).view()));
            } else {
                QCOMPARE(form.captions, captionsBefore);
            }
            // Equal next values show that the run took exactly as many draws as the replay, one
            // per trial.
            QCOMPARE(random.next(), replay.next());
            break;
        }
        case 5: {
            SeededRandomSource before = random;
            form.text1 = refused[steps.bounded(int(refused.size()))];
            TrialRun(grid, random, form).run();
            what = u"refused run"_s;
            QCOMPARE(form.captions, captionsBefore);
            // A refused run must not draw, so the copy made before it is still in step.
            QCOMPARE(random.next(), before.next());
            break;
        }
        }

        for (int n = 0; n < CardCount; ++n) {
            // Column is rank and row is suit: card 30 is cell(4, 2), since 30 = 13 × 2 + 4.
            const std::int16_t cell = grid.cell(n % 13, n / 13);
            QVERIFY2(cell == 0 || cell == -1, qPrintable(u"step %1 (%2): cell of card %3 is %4"_s.arg(step).arg(what).arg(n).arg(cell)));
            QVERIFY2((cell != 0) == model.marked.test(std::size_t(n)),
                     qPrintable(u"step %1 (%2): card %3 disagrees with the model"_s.arg(step).arg(what).arg(n)));
            // This holds after runs as well, so a run that left its last card in the drawn colour
            // would fail here.
            QVERIFY2(form.cardColours[n] == (model.marked.test(std::size_t(n)) ? MarkedColour : UnmarkedColour),
                     qPrintable(u"step %1 (%2): card %3 shows the wrong colour"_s.arg(step).arg(what).arg(n)));
        }
    }
}

QTEST_GUILESS_MAIN(TestModel)
#include "tst_model.moc"
