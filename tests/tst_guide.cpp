// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The teacher's guide (docs/ja/lesson.md) tells a class what to press and what
// to expect: its tables and quoted messages are read here and held to what the
// program does.
#include "cardgrid/cardgrid.h"
#include "description/controltable.h"
#include "experiment/trialrun.h"
#include "recordingform.h"
#include "runtime/randomsource.h"
#include "runtime/textconversion.h"
#include "runtime/textformat.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>

using namespace velkaro;
using namespace Qt::StringLiterals;
using test::RecordingForm;

namespace {

// The rows of the guide's table whose header row begins with these cells, each
// row as its cells.
QList<QStringList> tableRows(const QString &guide, const QStringList &header)
{
    QList<QStringList> rows;
    bool inside = false;
    for (const QString &line : guide.split(u'\n')) {
        if (!line.startsWith(u'|')) {
            inside = false;
            continue;
        }
        QStringList cells = line.split(u'|');
        cells = cells.mid(1, cells.size() - 2);
        for (QString &cell : cells)
            cell = cell.trimmed();
        if (cells.mid(0, header.size()) == header)
            inside = true;
        else if (inside && !cells.first().startsWith(u"---"))
            rows.append(cells);
    }
    return rows;
}

QString readGuide()
{
    QFile file(QStringLiteral(VELKARO_LESSON_GUIDE));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", VELKARO_LESSON_GUIDE);
    return QString::fromUtf8(file.readAll());
}

// Each button by the name a screen reader says, as the guide names them.
std::map<QString, std::function<void(CardGrid &)>> buttonsByName()
{
    using namespace controls;
    auto name = [](const Array &array, int i) { return QString::fromStdU16String(elementText(array, array.accessibleName, i)); };
    std::map<QString, std::function<void(CardGrid &)>> buttons;
    buttons[QString::fromUtf16(All.accessibleName)] = [](CardGrid &grid) { grid.toggleAll(); };
    for (int suit = 0; suit < SuitCount; ++suit)
        buttons[name(Suit, suit)] = [suit](CardGrid &grid) { grid.toggleSuit(std::int16_t(suit)); };
    for (int rank = 0; rank < RankCount; ++rank)
        buttons[name(Number, rank)] = [rank](CardGrid &grid) { grid.toggleRank(std::int16_t(rank)); };
    for (int card = 0; card < CardCount; ++card)
        buttons[name(Card, card)] = [card](CardGrid &grid) { grid.toggleCard(CardNumber(card)); };
    return buttons;
}

// Presses the buttons a cell of the guide names, in order; the first name
// that no button has, or none.
QString pressButtons(const QString &cell, CardGrid &grid)
{
    static const auto buttons = buttonsByName();
    if (cell == u"（何も押さない）"_s)
        return {};
    for (const QString &button : cell.split(u" → "_s)) {
        const auto found = buttons.find(button);
        if (found == buttons.end())
            return button;
        found->second(grid);
    }
    return {};
}

int markedCount(const CardGrid &grid)
{
    int marked = 0;
    for (CardNumber card = 0; card < CardCount; ++card)
        marked += grid.isMarked(card);
    return marked;
}

QString shown(float probability)
{
    const ShortText text = formatProbability(probability);
    return QString::fromUtf16(text.view().data(), qsizetype(text.view().size()));
}

// The values a run of n trials gives 95 times in 100 (the normal
// approximation), widened outwards to the step the guide writes them in.
QString expectedRange(double p, int n, double step, int decimals)
{
    if (p == 0 || p == 1)
        return u"いつも "_s + shown(float(p));
    const double spread = 1.96 * std::sqrt(p * (1 - p) / n);
    // A bound that lands on a step (up to rounding) stays on it.
    const double low = std::floor((p - spread) / step + 1e-9) * step;
    const double high = std::ceil((p + spread) / step - 1e-9) * step;
    return QString::number(low, 'f', decimals) + u'～' + QString::number(high, 'f', decimals);
}

} // namespace

class GuideTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_guide = readGuide();
        m_marks = tableRows(m_guide, {u"印を付けるもの"_s, u"押すボタン（左から順に）"_s});
        m_runs = tableRows(m_guide, {u"印を付けるもの"_s, u"100 回"_s});
        QCOMPARE(m_marks.size(), 6);
        QCOMPARE(m_runs.size(), m_marks.size());
    }

    void marks_data()
    {
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("runs");
        for (int i = 0; i < m_marks.size(); ++i)
            QTest::newRow(qPrintable(m_marks[i][0])) << m_marks[i] << m_runs[i];
    }

    // The buttons give the marks the row names, whose probability, shown as
    // the window shows it, is the row's, and a run of each length lands
    // where the guide says it mostly does.
    void marks()
    {
        QFETCH(QStringList, marks);
        QFETCH(QStringList, runs);
        QCOMPARE(runs[0], marks[0]);
        RecordingForm form;
        CardGrid grid(form);
        const QString missing = pressButtons(marks[1], grid);
        QVERIFY2(missing.isEmpty(), qPrintable(u"no button is named "_s + missing));
        const int marked = markedCount(grid);
        QCOMPARE(marks[2], QString::number(marked));

        const QRegularExpressionMatch fraction =
            QRegularExpression(u"^(\\d+)/52 = (\\d+)(?:/(\\d+))?$"_s).match(marks[3]);
        QVERIFY2(fraction.hasMatch(), qPrintable(marks[3]));
        QCOMPARE(fraction.captured(1).toInt(), marked);
        const int denominator = fraction.captured(3).isEmpty() ? 1 : fraction.captured(3).toInt();
        QCOMPARE(fraction.captured(2).toInt() * CardCount, marked * denominator);
        const double p = double(marked) / CardCount;
        QCOMPARE(marks[4], shown(float(p)));

        QCOMPARE(runs[1], expectedRange(p, 100, 0.01, 2));
        QCOMPARE(runs[2], expectedRange(p, 1000, 0.01, 2));
        QCOMPARE(runs[3], expectedRange(p, 32767, 0.001, 3));
    }

    void longRunLandsWhereChanceAllows_data() { marks_data(); }

    // A real run of 32767 trials, from a fresh seed: within five standard
    // deviations, which chance leaves about once in two million runs.
    void longRunLandsWhereChanceAllows()
    {
        QFETCH(QStringList, marks);
        RecordingForm form;
        CardGrid grid(form);
        QVERIFY(pressButtons(marks[1], grid).isEmpty());
        const double p = double(markedCount(grid)) / CardCount;
        SeededRandomSource random(SeededRandomSource::freshSeed());
        form.text1 = u"32767"_s;
        QVERIFY(TrialRun(grid, random, form).run());
        QCOMPARE(form.caption(ResultLabel::Trial), u"32767"_s);
        const int hits = form.caption(ResultLabel::Hit).toInt();
        const double allowed = 5 * std::sqrt(32767 * p * (1 - p));
        QVERIFY2(std::abs(hits - 32767 * p) <= allowed,
                 qPrintable(u"%1 matches, where %2 ± %3 were expected"_s.arg(hits).arg(32767 * p).arg(allowed)));
        QCOMPARE(form.caption(ResultLabel::Probability), shown(float(hits) / 32767));
    }

    // "Hearts or aces" by the row's and the column's buttons alone is 15 cards,
    // as the guide explains before the third button.
    void heartsAndAcesWithoutTheThirdButtonAreFifteen()
    {
        RecordingForm form;
        CardGrid grid(form);
        QVERIFY(pressButtons(u"ハートの行の印を反転 → A の列の印を反転"_s, grid).isEmpty());
        QCOMPARE(markedCount(grid), 15);
        QVERIFY(m_guide.contains(u"ハートの行と A の列を押しただけでは 15 枚です。"_s));
    }

    // Every refused count the guide quotes is the message the program gives
    // for that text.
    void quotedRefusalsAreThePrograms()
    {
        const QRegularExpression quote(u"^> (試行回数「(.*)」.*)$"_s, QRegularExpression::MultilineOption);
        int quoted = 0;
        for (const QRegularExpressionMatch &match : quote.globalMatch(m_guide)) {
            const std::u16string text = match.captured(2).toStdU16String();
            const Int16Conversion conversion = parseInt16(text);
            QVERIFY2(conversion.error, qPrintable(match.captured(2)));
            QCOMPARE(match.captured(1), QString::fromStdU16String(conversionErrorMessage(*conversion.error, text)));
            ++quoted;
        }
        QCOMPARE(quoted, 3);
    }

private:
    QString m_guide;
    QList<QStringList> m_marks;
    QList<QStringList> m_runs;
};

QTEST_GUILESS_MAIN(GuideTest)
#include "tst_guide.moc"
