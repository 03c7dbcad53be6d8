// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "findcontrol.h"
#include "scriptedrandom.h"
#include "window/mainwindow.h"
#include "webbridge/pagemirror.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;
using velkaro::MirrorNode;
using Kind = MirrorNode::Kind;

namespace {

// A page that keeps what the mirror last built and every call after it.
class RecordingPage final : public velkaro::MirrorPage
{
public:
    // Keeps a copy, so what a test reads stays as it was at the last build; this-> tells the
    // member from the parameter of the same name.
    void build(const std::vector<MirrorNode> &windows) override
    {
        this->windows = windows;
        ++builds;
    }
    // Updates pile up in the order they came and stay until a test clears them; a build leaves
    // them alone.
    void update(const MirrorNode &node) override { updates.push_back(node); }
    void focus(QAccessible::Id id) override { focused.append(id); }
    void announce(const QString &text) override { announcements.append(text); }
    // Counts and does nothing more: no flush follows by itself, so a test can look at the page
    // before and after its own call of flush().
    void requestFlush() override { ++flushRequests; }

    std::vector<MirrorNode> windows;
    int builds = 0;
    std::vector<MirrorNode> updates;
    QList<QAccessible::Id> focused;
    QStringList announcements;
    int flushRequests = 0;
};

// Gives the id the mirror puts in a control's node, so that a test can match nodes with controls.
QAccessible::Id idOf(QWidget *widget)
{
    return QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget));
}

// Counts as MirrorNode::place does, from the screen's top left: on a screen that begins at (100,
// 0), a control at global (130, 40) has its place at (30, 40).
QRect screenPlace(QWidget *widget)
{
    const QPoint screenOrigin = QGuiApplication::primaryScreen()->geometry().topLeft();
    return QRect(widget->mapToGlobal(QPoint(0, 0)) - screenOrigin, widget->size());
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function and each data row, so every
// one starts with a new form, a new mirror and a page already built once.
class TestPageMirror : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void mirrorsTheWindowInItsFocusOrder();
    void gridHoldsTheCardsInRowsBySuit();
    void pageActionsActAsClicks_data();
    void pageActionsActAsClicks();
    void changesReachThePageAtTheNextFlushOnce();
    void runIsAnnouncedOnceWhenItEnds();
    void keysTypedOnAButtonReachItsControl_data();
    void keysTypedOnAButtonReachItsControl();
    void textFieldFollowsTheBoxBothWays();
    void focusFollowsBothWays();
    void rebuildsWhenAWindowOpens();
    void theApplicationIsLeftAsFound();

private:
    template<typename T = QWidget>
    T *control(const QString &name) const
    {
        return velkaro::test::findControl<T>(*m_form, name);
    }
    // The reference, like the one child() gives, points into the page's windows and holds until
    // the next build replaces them.
    const MirrorNode &window() const { return m_page.windows.at(0); }
    // Looks at the window's direct children and takes the first of that kind. A card sits deeper,
    // in a row of the grid, so it is not found this way; a kind that is not there ends the
    // program.
    const MirrorNode &child(Kind kind) const
    {
        for (const MirrorNode &node : window().children) {
            if (node.kind == kind)
                return node;
        }
        qFatal("no such node");
    }
    QList<QAccessible::Id> updatedIds() const
    {
        QList<QAccessible::Id> ids;
        for (const MirrorNode &node : m_page.updates)
            ids.append(node.id);
        return ids;
    }

    // The form is given the random source and the mirror the page by reference, so what is
    // referred to is declared first and destroyed last.
    RecordingPage m_page;
    std::unique_ptr<velkaro::test::ScriptedRandomSource> m_random;
    std::unique_ptr<velkaro::MainWindow> m_form;
    std::unique_ptr<velkaro::PageMirror> m_mirror;
};

void TestPageMirror::init()
{
    m_page = RecordingPage();
    // Draws known in advance, so that the result of a run can be worked out by hand.
    m_random = std::make_unique<velkaro::test::ScriptedRandomSource>(QList<int>{0, 14, 51, 30});
    m_form = std::make_unique<velkaro::MainWindow>(*m_random, velkaro::RunPace::EveryTrial);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    m_mirror = std::make_unique<velkaro::PageMirror>(m_page);
    // A new mirror asks for its first frame by itself; the flush below then makes the first build.
    QCOMPARE(m_page.flushRequests, 1);
    m_mirror->flush();
    QCOMPARE(m_page.builds, 1);
    // Counts from zero again, so that a test sees just the requests its own actions cause.
    m_page.flushRequests = 0;
}

// The reverse of the order in init(): the mirror goes while the controls it mirrors still exist,
// and the random source goes after the form that draws from it.
void TestPageMirror::cleanup()
{
    m_mirror.reset();
    m_form.reset();
    m_random.reset();
}

void TestPageMirror::mirrorsTheWindowInItsFocusOrder()
{
    QCOMPARE(m_page.windows.size(), size_t(1));
    QCOMPARE(window().kind, Kind::Window);

    // 22 entries in the end: 4 suit buttons, 13 rank buttons, the button for all, the grid, the
    // text field, the run button and the status group.
    QStringList expected = {u"スペードの行の印を反転"_s, u"ハートの行の印を反転"_s, u"ダイヤの行の印を反転"_s,
                            u"クラブの行の印を反転"_s};
    for (const char *rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"})
        expected.append(u"%1 の列の印を反転"_s.arg(QLatin1String(rank)));
    expected << u"すべての印を反転"_s << u"grid"_s << u"試行回数"_s << u"実　　　　　行"_s << u"status"_s;

    QStringList mirrored;
    for (const MirrorNode &node : window().children) {
        // The grid and the status group are entered under a fixed word to hold their place in the
        // order; the rest go by accessible name.
        switch (node.kind) {
        case Kind::Grid: mirrored.append(u"grid"_s); break;
        case Kind::Status: mirrored.append(u"status"_s); break;
        default: mirrored.append(node.name);
        }
    }
    QCOMPARE(mirrored, expected);

    const MirrorNode &field = child(Kind::TextField);
    QCOMPARE(field.value, u"100"_s);
    QCOMPARE(field.place, screenPlace(control(u"Text1"_s)));
    QCOMPARE(window().children.front().place, screenPlace(control(u"Suit(0)"_s)));
    // A button's description tells its keys; a card has none.
    QCOMPARE(window().children.front().description, control(u"Suit(0)"_s)->accessibleDescription());
    QVERIFY(window().children.front().description.contains(u"J、Q、K"_s));
    QVERIFY(child(Kind::Grid).children.front().children.front().description.isEmpty());
    // Captions and results of the group joined into one text, here before any run.
    QCOMPARE(child(Kind::Status).value, u"試行回数 0 合致件数 0 確率 0.000"_s);
    QCOMPARE(child(Kind::Status).place, screenPlace(control(u"Frame1"_s)));
}

// Checks that the place in the grid gives the card: the row's index is its suit and the index
// within the row its rank, both from 0.
void TestPageMirror::gridHoldsTheCardsInRowsBySuit()
{
    const MirrorNode &grid = child(Kind::Grid);
    QCOMPARE(grid.children.size(), size_t(velkaro::SuitCount));
    const QStringList suits = {u"スペード"_s, u"ハート"_s, u"ダイヤ"_s, u"クラブ"_s};
    for (int suit = 0; suit < velkaro::SuitCount; ++suit) {
        const MirrorNode &row = grid.children[suit];
        QCOMPARE(row.kind, Kind::Row);
        QCOMPARE(row.children.size(), size_t(velkaro::RankCount));
        for (int rank = 0; rank < velkaro::RankCount; ++rank) {
            const MirrorNode &card = row.children[rank];
            const int number = velkaro::cardAt(rank, suit);
            QCOMPARE(card.kind, Kind::CheckBox);
            QCOMPARE(card.id, idOf(control(u"Card(%1)"_s.arg(number))));
            QVERIFY(card.name.startsWith(suits[suit] + u"の"_s));
            QVERIFY(!card.checked);
            QCOMPARE(card.place, screenPlace(control(u"Card(%1)"_s.arg(number))));
        }
    }
}

void TestPageMirror::pageActionsActAsClicks_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QString>("announcement");

    // Card 27 is 2 × 13 + 1: suit 2, diamonds, and rank 1, the two, since ranks count from 0 for
    // the ace.
    QTest::newRow("a card") << u"Card(27)"_s << QList<int>{27} << u"ダイヤの2 に印"_s;
    // Rank 2 is the three, so this button marks the three of each of the four suits.
    QTest::newRow("a rank button") << u"Number(2)"_s
                                   << QList<int>{velkaro::cardAt(2, 0), velkaro::cardAt(2, 1), velkaro::cardAt(2, 2),
                                                 velkaro::cardAt(2, 3)}
                                   << u"3 の列、4 枚のうち 4 枚に印"_s;
    // The lambda is called where it stands, by the () after its body, and hands the row the 13
    // clubs.
    QTest::newRow("a suit button") << u"Suit(3)"_s << [] {
        QList<int> clubs;
        for (int rank = 0; rank < velkaro::RankCount; ++rank)
            clubs.append(velkaro::cardAt(rank, 3));
        return clubs;
    }() << u"クラブの行、13 枚のうち 13 枚に印"_s;
}

void TestPageMirror::pageActionsActAsClicks()
{
    // This local hides the method of the same name, hence this->control below.
    QFETCH(QString, control);
    QFETCH(QList<int>, marked);
    QFETCH(QString, announcement);

    // A button pressed through accessibility shows itself pressed for a moment, then clicks.
    m_mirror->activate(idOf(this->control(control)));
    // Waits for the click that comes later, in the event loop. The count stays at 1 even for 13
    // cards, as one request covers the changes up to the next flush.
    QTRY_COMPARE(m_page.flushRequests, 1);
    m_mirror->flush();

    // One update for each marked card and none for other controls; the loops below check the state
    // and then the ids.
    QCOMPARE(m_page.updates.size(), size_t(marked.size()));
    for (const MirrorNode &update : m_page.updates) {
        QCOMPARE(update.kind, Kind::CheckBox);
        QVERIFY(update.checked);
    }
    for (int card : marked)
        QVERIFY(updatedIds().contains(idOf(this->control(u"Card(%1)"_s.arg(card)))));
    // One sentence, not one a card.
    QCOMPARE(m_page.announcements, QStringList{announcement});
}

void TestPageMirror::changesReachThePageAtTheNextFlushOnce()
{
    // Marks all the cards, and the next click takes the mark off card 5 again: two changes to that
    // card before a single flush.
    QTest::mouseClick(control(u"All"_s), Qt::LeftButton);
    QTest::mouseClick(control(u"Card(5)"_s), Qt::LeftButton);
    QCOMPARE(m_page.flushRequests, 1);
    QVERIFY(m_page.updates.empty());

    m_mirror->flush();
    QCOMPARE(m_page.updates.size(), size_t(velkaro::CardCount));
    const QList<QAccessible::Id> ids = updatedIds();
    // As many different ids as updates, so no card was written twice, not even card 5.
    QCOMPARE(QSet<QAccessible::Id>(ids.begin(), ids.end()).size(), velkaro::CardCount);
    // The updates carry the state at the flush, not at the change: card 5 is unmarked, the others
    // marked.
    for (const MirrorNode &update : m_page.updates)
        QCOMPARE(update.checked, update.id != idOf(control(u"Card(5)"_s)));

    // A flush with nothing changed since the last writes nothing, so the count of updates stays
    // the same.
    m_mirror->flush();
    QCOMPARE(m_page.updates.size(), size_t(velkaro::CardCount));
    QCOMPARE(m_page.builds, 1);
}

void TestPageMirror::runIsAnnouncedOnceWhenItEnds()
{
    // Marks the hearts, cards 13 to 25. The announcement this makes is left in the list and
    // counted below.
    QTest::mouseClick(control(u"Suit(1)"_s), Qt::LeftButton);
    m_mirror->flush();
    // Clears away the updates of the preparation, here and after the new count, so that only the
    // run's own are left to check.
    m_page.updates.clear();
    control<QLineEdit>(u"Text1"_s)->setText(u"8"_s);
    m_mirror->flush();
    m_page.updates.clear();

    // Collects the number of requests seen at each draw. A set with one value means that no draw
    // led to another request, so the page is not asked for frames trial by trial.
    QSet<int> requestsAtEachDraw;
    m_random->beforeEachDraw([&](qsizetype) { requestsAtEachDraw.insert(m_page.flushRequests); });
    QTest::mouseClick(control(u"SSCommand1"_s), Qt::LeftButton);
    QCOMPARE(requestsAtEachDraw.size(), 1);
    m_mirror->flush();

    // Cards 0, 14, 51, 30 in turn, twice: 14 is a heart.
    QCOMPARE(m_page.updates.size(), size_t(1));
    QCOMPARE(m_page.updates[0].kind, Kind::Status);
    // Eight draws give 0, 14, 51, 30, 0, 14, 51, 30; only 14 lies within 13 to 25, so there are 2
    // hits and 2 / 8 = 0.250.
    QCOMPARE(m_page.updates[0].value, u"試行回数 8 合致件数 2 確率 0.250"_s);
    QCOMPARE(m_page.announcements.size(), 2); // the row's marks, then the run
    QCOMPARE(m_page.announcements.last(), u"試行回数 8 合致件数 2 確率 0.250"_s);

    // A refused count runs nothing and says nothing new: its message box speaks.
    m_page.updates.clear();
    m_page.announcements.clear();
    // The new text is itself a change of the field; it is flushed and cleared so that what follows
    // the click stands alone.
    control<QLineEdit>(u"Text1"_s)->setText(u"12abc"_s);
    m_mirror->flush();
    m_page.updates.clear();
    bool messageShown = false;
    // Must be set before the click, which does not return while the modal box is open: the timer
    // fires in the box's own event loop and closes it. Without it the test would hang there.
    QTimer::singleShot(0, [&messageShown] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            messageShown = true;
            box->close();
        }
    });
    QTest::mouseClick(control(u"SSCommand1"_s), Qt::LeftButton);
    // Tells a box that was shown and closed from one that never came, where the checks below would
    // prove nothing.
    QVERIFY(messageShown);
    m_mirror->flush();
    QVERIFY(m_page.updates.empty());
    QVERIFY(m_page.announcements.isEmpty());
}

void TestPageMirror::keysTypedOnAButtonReachItsControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("card"); // -1: none, and the key is the page's
    QTest::addColumn<QString>("announcement");

    // The button gives the suit and the key the rank: 5 is rank 4, as the ace is 0.
    QTest::newRow("rank on a suit's row") << u"Suit(1)"_s << u"5"_s << int(velkaro::cardAt(4, 1)) << u"ハートの5 に印"_s;
    QTest::newRow("ten as 0") << u"Suit(0)"_s << u"0"_s << int(velkaro::cardAt(9, 0)) << u"スペードの10 に印"_s;
    QTest::newRow("small letter") << u"Suit(3)"_s << u"k"_s << int(velkaro::cardAt(12, 3)) << u"クラブのK に印"_s;
    QTest::newRow("suit on a rank's column") << u"Number(0)"_s << u"d"_s << int(velkaro::cardAt(0, 2))
                                            << u"ダイヤのA に印"_s;
    // On a suit's button only a rank completes a card, so a suit key is left to the page.
    QTest::newRow("suit key on a suit's row") << u"Suit(1)"_s << u"s"_s << -1 << QString();
    QTest::newRow("run button") << u"SSCommand1"_s << u"5"_s << -1 << QString();
    // The same key would mean the ace on a suit's button, but a card's own check box does not take
    // it.
    QTest::newRow("a card") << u"Card(0)"_s << u"a"_s << -1 << QString();
}

void TestPageMirror::keysTypedOnAButtonReachItsControl()
{
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(int, card);
    QFETCH(QString, announcement);

    // The result must agree with the effect: true just where a card is toggled, as the page acts
    // on the key itself when it gets false.
    QCOMPARE(m_mirror->typeKey(idOf(this->control(control)), key), card >= 0);
    m_mirror->flush();
    if (card < 0) {
        QVERIFY(m_page.updates.empty());
        QVERIFY(m_page.announcements.isEmpty());
        return;
    }
    QCOMPARE(updatedIds(), QList<QAccessible::Id>{idOf(this->control(u"Card(%1)"_s.arg(card)))});
    QVERIFY(m_page.updates[0].checked);
    QCOMPARE(m_page.announcements, QStringList{announcement});
}

void TestPageMirror::textFieldFollowsTheBoxBothWays()
{
    auto *box = control<QLineEdit>(u"Text1"_s);
    const QAccessible::Id field = idOf(box);

    // Selection positions lie between characters and the end is not included: 1 to 3 of 1000 is
    // 00.
    m_mirror->edit(field, u"1000"_s, 1, 3);
    QCOMPARE(box->text(), u"1000"_s);
    QCOMPARE(box->selectedText(), u"00"_s);

    // Positions past the end are brought back to it: 99 becomes 2 in a text of two characters.
    m_mirror->edit(field, u"12"_s, 99, 99);
    QCOMPARE(box->text(), u"12"_s);
    QVERIFY(!box->hasSelectedText());
    QCOMPARE(box->cursorPosition(), 2);

    m_mirror->flush();
    m_page.updates.clear();
    // With all the text selected, the first typed digit replaces it instead of adding to it.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, u"250"_s);
    m_mirror->flush();
    QCOMPARE(m_page.updates.size(), size_t(1));
    QCOMPARE(m_page.updates[0].id, field);
    QCOMPARE(m_page.updates[0].value, u"250"_s);
    // Typing leaves no selection, so both ends are the cursor, after the third digit.
    QCOMPARE(m_page.updates[0].selectionStart, 3);
    QCOMPARE(m_page.updates[0].selectionEnd, 3);

    // The box's own selection reaches the page: Tab into it selects its text.
    m_page.updates.clear();
    // Takes a start and a length, while the node holds a start and an end: 1 and 2 become 1 and 1
    // + 2 = 3.
    box->setSelection(1, 2);
    m_mirror->flush();
    QCOMPARE(m_page.updates.size(), size_t(1));
    QCOMPARE(m_page.updates[0].selectionStart, 1);
    QCOMPARE(m_page.updates[0].selectionEnd, 3);

    // Only a text field takes text from the page.
    m_mirror->edit(idOf(control(u"Card(0)"_s)), u"x"_s, 0, 0);
    QCOMPARE(box->text(), u"250"_s);
}

void TestPageMirror::focusFollowsBothWays()
{
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // checks below need an active one.
    m_form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

    m_mirror->focus(idOf(control(u"Number(3)"_s)));
    QCOMPARE(QApplication::focusWidget(), control(u"Number(3)"_s));

    // The program's focus reaches the page at once, not at the next flush.
    m_page.focused.clear();
    control(u"SSCommand1"_s)->setFocus();
    // No flush() was called since the focus moved, so the id can only have come directly.
    QCOMPARE(m_page.focused, QList<QAccessible::Id>{idOf(control(u"SSCommand1"_s))});

    m_page.focused.clear();
    m_mirror->focus(idOf(control(u"Card(7)"_s)));
    // With the page's focus on a card, no control of the program keeps the focus, and the mirror
    // sends no focus back to the page.
    QCOMPARE(QApplication::focusWidget(), nullptr);
    QVERIFY(m_page.focused.isEmpty());
}

void TestPageMirror::rebuildsWhenAWindowOpens()
{
    // Has no parent, so showing it opens a second top-level window.
    QPushButton other(u"OK"_s);
    other.setAccessibleName(u"閉じる"_s);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QCOMPARE(m_page.builds, 1);
    // The opened window is noted at once but built only here, at the flush, together with the
    // first one.
    m_mirror->flush();
    QCOMPARE(m_page.builds, 2);
    QCOMPARE(m_page.windows.size(), size_t(2));

    // Hiding is enough for a rebuild; the window need not be destroyed.
    other.hide();
    m_mirror->flush();
    QCOMPARE(m_page.builds, 3);
    QCOMPARE(m_page.windows.size(), size_t(1));
}

void TestPageMirror::theApplicationIsLeftAsFound()
{
    // Goes early, while the form lives on; the reset in cleanup() then finds nothing to do.
    m_mirror.reset();
    QVERIFY(!QAccessible::isActive());
    QTest::mouseClick(control(u"All"_s), Qt::LeftButton);
    // The click changes the cards, but no mirror is there to hear of it and ask for a frame.
    QCOMPARE(m_page.flushRequests, 0);
}

QTEST_MAIN(TestPageMirror)
#include "tst_pagemirror.moc"
