// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "cardgrid/cardgrid.h"
#include "experiment/trialrun.h"
#include "recordingform.h"
#include "runtime/randomsource.h"
#include "runtime/textformat.h"
#include "scriptedrandom.h"

#include <QTest>

using namespace velkaro;
using namespace Qt::StringLiterals;
using test::RecordingForm;
using test::ScriptedRandomSource;
using Event = RecordingForm::Event;

namespace {

// Holds a form, a grid and a scripted source that outlive single runs. Tests set draws and marks
// in the constructor, call run with the text of the count, then read the recorded events, the
// captions and the number of draws taken.
struct Fixture
{
    explicit Fixture(QList<int> draws, QList<int> marked = {}) : random(std::move(draws))
    {
        // Marks are set by toggling, so a card listed twice would end up unmarked.
        for (const int card : marked)
            grid.toggleCard(CardNumber(card));
        // Marking cards also writes colours to the form. Dropping those events leaves just what
        // the run writes; captions and card colours are kept.
        form.events.clear();
    }

    // Each call builds a new TrialRun on the same grid, source and form, so a second call goes on
    // in the script where the first stopped.
    void run(const QString &text)
    {
        form.text1 = text;
        TrialRun(grid, random, form).run();
    }

    // Members are built in the order declared, whatever the constructor's list says. The form has
    // to come before the grid, which is given a reference to it.
    RecordingForm form;
    CardGrid grid{form};
    ScriptedRandomSource random;
};

Event card(int number, Colour colour) { return RecordingForm::CardWrite{CardNumber(number), colour}; }
Event hit(const QString &text) { return RecordingForm::CaptionWrite{ResultLabel::Hit, text}; }
Event trial(const QString &text) { return RecordingForm::CaptionWrite{ResultLabel::Trial, text}; }
Event prob(const QString &text) { return RecordingForm::CaptionWrite{ResultLabel::Probability, text}; }
Event repaint() { return RecordingForm::Repaint{}; }

// Serves both the failure messages and the comparison in sameEvent, so each field that matters in
// a comparison has to appear in the text.
QString describe(const Event &event)
{
    return std::visit(
        [](const auto &e) -> QString {
            using T = std::decay_t<decltype(e)>;
            // The colour is padded with zeros to eight hexadecimal digits.
            if constexpr (std::is_same_v<T, RecordingForm::CardWrite>)
                return u"Card(%1) = %2"_s.arg(e.card).arg(e.colour.bgr, 8, 16, QChar(u'0'));
            else if constexpr (std::is_same_v<T, RecordingForm::CaptionWrite>)
                return u"caption %1 = %2"_s.arg(int(e.label)).arg(e.text);
            else if constexpr (std::is_same_v<T, RecordingForm::Repaint>)
                return u"repaint"_s;
            else
                return u"error: "_s + e.message;
        },
        event);
}

// Events are equal when their texts are equal. Any two repaints therefore match, and a field left
// out of describe would go unchecked.
bool sameEvent(const Event &a, const Event &b) { return describe(a) == describe(b); }

} // namespace

// Most tests compare the recorded sequence of form events, not just the final captions, since the
// order of colour writes, captions and repaints is what the user sees during a run.
class TestTrialRun : public QObject
{
    Q_OBJECT

private slots:
    void results_data();
    void results();
    void writesOfEachTrialInOrder();
    void refusedCountChangesNothing_data();
    void refusedCountChangesNothing();
    void oneRedCardAtATimeAndNoneAfter();
    void longestRunEndsAfterItsLastTrial();
    void secondRunStartsAfreshAndContinuesTheSequence();
    void runInSlicesWritesWhatAWholeRunWrites_data();
    void runInSlicesWritesWhatAWholeRunWrites();
};

void TestTrialRun::results_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("trials");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<QStringList>("captions"); // trial, hit, prob after the run

    const QStringList untouched{u"0"_s, u"0"_s, u"0.000"_s};
    // Card 0 is marked and scripted, so a trial run by mistake would show up as a hit in the
    // captions.
    QTest::newRow("zero trials") << u"0"_s << 0 << QList<int>{0} << QList<int>{0} << untouched;
    QTest::newRow("negative count") << u"-5"_s << 0 << QList<int>{0} << QList<int>{0} << untouched;
    QTest::newRow("one miss") << u"1"_s << 1 << QList<int>{1} << QList<int>{0} << QStringList{u"1"_s, u"0"_s, u"0.000"_s};
    QTest::newRow("one hit") << u"1"_s << 1 << QList<int>{51} << QList<int>{51} << QStringList{u"1"_s, u"1"_s, u"1.000"_s};
    QTest::newRow("one in three") << u"3"_s << 3 << QList<int>{7} << QList<int>{7, 8, 9}
                                  << QStringList{u"3"_s, u"1"_s, u"0.333"_s};
    QTest::newRow("two in three") << u"3"_s << 3 << QList<int>{7, 9} << QList<int>{7, 8, 9}
                                  << QStringList{u"3"_s, u"2"_s, u"0.667"_s};
    // Ten trials on three scripted draws: the source starts its script over when it reaches the
    // end.
    QTest::newRow("nothing marked") << u"10"_s << 10 << QList<int>{} << QList<int>{0, 13, 51}
                                    << QStringList{u"10"_s, u"0"_s, u"0.000"_s};
    // The list starts as 52 zeros; iota turns them into 0 to 51, so that each card is toggled
    // exactly once.
    QList<int> all(CardCount);
    std::iota(all.begin(), all.end(), 0);
    QTest::newRow("everything marked") << u"10"_s << 10 << all << QList<int>{0, 13, 51}
                                       << QStringList{u"10"_s, u"10"_s, u"1.000"_s};
    // The count is typed in full width, but the caption must show it as an ASCII digit.
    QTest::newRow("full-width count") << u"２"_s << 2 << QList<int>{3} << QList<int>{3, 4}
                                      << QStringList{u"2"_s, u"1"_s, u"0.500"_s};
}

void TestTrialRun::results()
{
    QFETCH(QString, count);
    QFETCH(int, trials);
    QFETCH(QList<int>, marked);
    QFETCH(QList<int>, draws);
    QFETCH(QStringList, captions);

    Fixture f(draws, marked);
    f.run(count);

    // One draw and one repaint per trial. A draw too many would leave the captions right but shift
    // the sequence for the next run.
    QCOMPARE(f.random.taken(), trials);
    QCOMPARE(f.form.count<RecordingForm::Repaint>(), trials);
    QCOMPARE(f.form.count<RecordingForm::ErrorReport>(), 0);
    QCOMPARE(f.form.caption(ResultLabel::Trial), captions[0]);
    QCOMPARE(f.form.caption(ResultLabel::Hit), captions[1]);
    QCOMPARE(f.form.caption(ResultLabel::Probability), captions[2]);
    // After the run each card shows its selection colour again, so the last drawn card must have
    // been restored.
    for (CardNumber c = 0; c < CardCount; ++c)
        QCOMPARE(f.form.cardColours[c], f.grid.selectionColour(c));
    // With no trial to run, the form is not touched at all, not even to write the same captions
    // again.
    if (trials == 0)
        QVERIFY(f.form.events.isEmpty());
}

void TestTrialRun::writesOfEachTrialInOrder()
{
    // Card 7 is marked and comes up twice in a row: it stays red through both trials.
    Fixture f({3, 7, 7, 9}, {7});
    f.run(u"4"_s);

    // A trial restores the previous card, colours the new one, writes hit, trial and probability,
    // then repaints. Card 7 is restored even when it is drawn again at once, and one more restore
    // follows the last repaint.
    const QList<Event> expected = {
        card(3, DrawnColour), hit(u"0"_s), trial(u"1"_s), prob(u"0.000"_s), repaint(),
        card(3, UnmarkedColour), card(7, DrawnColour), hit(u"1"_s), trial(u"2"_s), prob(u"0.500"_s), repaint(),
        card(7, MarkedColour), card(7, DrawnColour), hit(u"2"_s), trial(u"3"_s), prob(u"0.667"_s), repaint(),
        card(7, MarkedColour), card(9, DrawnColour), hit(u"2"_s), trial(u"4"_s), prob(u"0.500"_s), repaint(),
        card(9, UnmarkedColour),
    };
    // Equal sizes are required first, as the loop indexes both lists by the same position.
    QCOMPARE(f.form.events.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        QVERIFY2(sameEvent(f.form.events[i], expected[i]),
                 qPrintable(u"event %1: got %2, expected %3"_s.arg(i).arg(describe(f.form.events[i]),
                                                                        describe(expected[i]))));
}

void TestTrialRun::refusedCountChangesNothing_data()
{
    QTest::addColumn<QString>("count");
    QTest::newRow("empty") << QString();
    QTest::newRow("letters") << u"abc"_s;
    QTest::newRow("fraction") << u"2.5"_s;
    QTest::newRow("above 32767") << u"32768"_s;
    QTest::newRow("below -32768") << u"-32769"_s;
    QTest::newRow("a hundred thousand digits") << QString(100000, u'7');
}

void TestTrialRun::refusedCountChangesNothing()
{
    QFETCH(QString, count);

    // A first run leaves results and marks that the refused run must keep.
    Fixture f({5, 20}, {5, 6});
    // Draws 5 and 20 with 5 and 6 marked leave 2 trials, 1 hit and 0.500, values that differ from
    // the initial captions and would reveal a reset.
    f.run(u"2"_s);
    // These are copies, so the second run cannot change them along with the form.
    const auto captions = f.form.captions;
    const auto colours = f.form.cardColours;
    f.form.events.clear();

    f.run(count);

    // The error report must be the sole event: no caption, colour or repaint before or after it.
    QCOMPARE(f.form.events.size(), 1);
    QVERIFY(std::holds_alternative<RecordingForm::ErrorReport>(f.form.events.front()));
    QCOMPARE(f.form.captions, captions);
    QCOMPARE(f.form.cardColours, colours);
    // Both draws belong to the first run; the refused one must not take any.
    QCOMPARE(f.random.taken(), 2);
    for (CardNumber c = 0; c < CardCount; ++c)
        QCOMPARE(f.grid.isMarked(c), c == 5 || c == 6);
}

void TestTrialRun::oneRedCardAtATimeAndNoneAfter()
{
    RecordingForm form;
    CardGrid grid(form);
    // Card 13 lies in both suit 1 and rank 0, so the second toggle clears it again. Fifteen cards
    // stay marked: 14 to 25, 0, 26 and 39.
    grid.toggleSuit(1);
    grid.toggleRank(0);
    SeededRandomSource random(42);
    form.text1 = u"2000"_s;
    TrialRun(grid, random, form).run();

    // Replay the writes: at every repaint exactly one card is red and the
    // captions agree with each other.
    std::array<Colour, CardCount> shown;
    // The replay starts from the colours after marking. The writes of the two toggles are still in
    // the list, but they end in these same colours before the first repaint.
    for (CardNumber c = 0; c < CardCount; ++c)
        shown[c] = grid.selectionColour(c);
    int trials = 0;
    int matches = 0;
    std::array<QString, 3> captions;
    for (const Event &event : std::as_const(form.events)) {
        if (const auto *write = std::get_if<RecordingForm::CardWrite>(&event)) {
            shown[write->card] = write->colour;
            // The marks do not change during a run, so asking the grid afterwards tells whether
            // the card was a hit when it was drawn.
            if (write->colour == DrawnColour && grid.isMarked(write->card))
                ++matches;
        } else if (const auto *caption = std::get_if<RecordingForm::CaptionWrite>(&event)) {
            captions[std::size_t(caption->label)] = caption->text;
        } else if (std::holds_alternative<RecordingForm::Repaint>(event)) {
            ++trials;
            // Checked at repaints only, because between restoring one card and colouring the next
            // no card is red.
            QCOMPARE(std::count(shown.begin(), shown.end(), DrawnColour), 1);
            QCOMPARE(captions[std::size_t(ResultLabel::Trial)], QString::number(trials));
            QCOMPARE(captions[std::size_t(ResultLabel::Hit)], QString::number(matches));
            QCOMPARE(captions[std::size_t(ResultLabel::Probability)],
                     QStringView(formatProbability(float(double(matches) / trials)).view()));
        }
    }
    // Without this, a run that never repainted would pass, as the checks above would not be
    // reached.
    QCOMPARE(trials, 2000);
    for (CardNumber c = 0; c < CardCount; ++c)
        QCOMPARE(shown[c], grid.selectionColour(c));
}

void TestTrialRun::longestRunEndsAfterItsLastTrial()
{
    Fixture f({50, 51, 0, 12, 13, 25, 26, 38, 39}, {51});
    // The largest count that 16 bits hold. A signed 16-bit counter that had to go past it to end
    // the loop would overflow.
    f.run(u"32767"_s);

    QCOMPARE(f.random.taken(), 32767);
    QCOMPARE(f.form.count<RecordingForm::Repaint>(), 32767);
    QCOMPARE(f.form.caption(ResultLabel::Trial), u"32767"_s);
    // Card 51 is the second of every nine draws: 3640 full rounds and seven draws
    // more, the last of them card 26.
    QCOMPARE(f.form.caption(ResultLabel::Hit), u"3641"_s);
    // 3641 / 32767 is about 0.1111.
    QCOMPARE(f.form.caption(ResultLabel::Probability), u"0.111"_s);
    // The last write comes after the last repaint and gives card 26 its unmarked colour back.
    QVERIFY(sameEvent(f.form.events.back(), card(26, UnmarkedColour)));
}

void TestTrialRun::secondRunStartsAfreshAndContinuesTheSequence()
{
    // The first run takes 1, 2 and 3, all hits. The second takes 4, which is not marked, so
    // counters carried over would show 4 trials and 3 hits instead of 1 and 0.
    Fixture f({1, 2, 3, 4, 5}, {1, 2, 3});
    f.run(u"3"_s);
    QCOMPARE(f.form.caption(ResultLabel::Hit), u"3"_s);
    f.form.events.clear();

    f.run(u"1"_s);
    QCOMPARE(f.form.caption(ResultLabel::Trial), u"1"_s);
    QCOMPARE(f.form.caption(ResultLabel::Hit), u"0"_s);
    // The first event is card 4 turning red. A restore of card 3 ahead of it would mean that the
    // second run still remembered the first.
    QVERIFY(sameEvent(f.form.events.front(), card(4, DrawnColour)));
}

void TestTrialRun::runInSlicesWritesWhatAWholeRunWrites_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<int>("trials");
    QTest::newRow("five trials") << u"5"_s << 5;
    QTest::newRow("one trial") << u"1"_s << 1;
    QTest::newRow("zero trials") << u"0"_s << 0;
    QTest::newRow("negative count") << u"-3"_s << 0;
    // A refused count runs no trial but does leave an error report, so the event lists compared
    // here are not empty.
    QTest::newRow("refused count") << u"2.5"_s << 0;
}

void TestTrialRun::runInSlicesWritesWhatAWholeRunWrites()
{
    QFETCH(QString, count);
    QFETCH(int, trials);

    const QList<int> draws{4, 17, 4, 30, 51};
    const QList<int> marked{4, 30};
    // The reference: one call of run on its own form, grid and source, whose events both sliced
    // rounds have to match.
    Fixture whole(draws, marked);
    whole.run(count);

    // Two runs in a row, so that the second shows the first left nothing behind.
    Fixture sliced(draws, marked);
    sliced.form.text1 = count;
    // One object is used for both rounds, unlike in Fixture::run, so state it keeps between runs
    // would show in the second.
    TrialRun run(sliced.grid, sliced.random, sliced.form);
    for (int round = 0; round < 2; ++round) {
        sliced.form.events.clear();
        // start returns true only when there is a trial to run. For zero, negative and refused
        // counts it returns false, and runNextTrial is then not called.
        QCOMPARE(run.start(), trials > 0);
        int calls = 0;
        // The comma operator counts a call before its result is tested, so the final call, which
        // returns false, counts too. Five trials take five calls: four return true, the fifth
        // false.
        if (trials > 0)
            while (++calls, run.runNextTrial()) {}
        QCOMPARE(calls, trials);
        QCOMPARE(sliced.form.events.size(), whole.form.events.size());
        for (qsizetype i = 0; i < whole.form.events.size(); ++i)
            QVERIFY2(sameEvent(sliced.form.events[i], whole.form.events[i]),
                     qPrintable(u"event %1: got %2, expected %3"_s.arg(i).arg(describe(sliced.form.events[i]),
                                                                            describe(whole.form.events[i]))));
        // Assigning puts the script back to its first draw in the same object the run refers to.
        // After a single trial the second round would otherwise draw 17 instead of 4.
        sliced.random = ScriptedRandomSource(draws);
    }
}

QTEST_GUILESS_MAIN(TestTrialRun)
#include "tst_trialrun.moc"
