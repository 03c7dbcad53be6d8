// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "controls/cardlabel.h"
#include "controls/numberlabel.h"
#include "windowlook.h"
#include "window/displayconnection.h"
#include "window/immediaterepaint.h"

#include <QScreen>
#include <QTest>

#include <memory>

using namespace velkaro;
using namespace Qt::StringLiterals;

namespace {

// Checks on the pixels of a real window that label changes reach the screen without Qt's event
// loop. The three painting tests build a SmallWindow, wait until it is exposed, attach an
// ImmediateRepaint, change labels and then compare a screen grab with a colour or with Qt's own
// rendering. The grabs that must show the immediate paint follow it with no event processing
// between, or Qt's ordinary repaint could supply the result instead. A separate table-driven test
// runs tuneDisplayConnection() around an environment variable and puts the variable back.
const QColor Red(255, 0, 0);
const QColor Yellow(255, 255, 0);
const QColor Grey(0xE0, 0xE0, 0xE0);

// A window with two cards and a number, as the real one has them: the cards in
// the window, the number inside a frame of its own.
struct SmallWindow
{
    SmallWindow()
    {
        window.setGeometry(24, 50, 200, 100);
        for (CardLabel *&card : cards) {
            // card refers to the array slot itself, so &card - cards is its index: the cards start
            // at x = 10 and x = 50.
            card = new CardLabel(u"A"_s, QRect(10 + 40 * int(&card - cards), 10, 33, 25), Qt::AlignCenter, &window);
            card->setForeground(Grey);
            card->setBackground(Qt::black);
        }
        auto *frame = new QWidget(&window);
        frame->setGeometry(0, 50, 200, 50);
        // Placed relative to the frame: (20, 10) here is (20, 60) in the window.
        number = new NumberLabel(u"99"_s, QRect(20, 10, 101, 21), Qt::cyan, Qt::black, frame);
        window.show();
    }

    QImage onScreen() const { return window.screen()->grabWindow(window.winId()).toImage(); }

    QWidget window;
    CardLabel *cards[2] = {};
    NumberLabel *number = nullptr;
};

} // namespace

class TestImmediateRepaint : public QObject
{
    Q_OBJECT

private slots:
    void paintsTheChangesItIsToldOf();
    void paintsNothingWhileTheWindowIsNotExposed();
    void paintAllPendingShowsWhatQtWouldPaint();
    void displayConnectionKeepsTheUsersChoice_data();
    void displayConnectionKeepsTheUsersChoice();
};

// Only what it is told of, and without the event loop: a change it is not told
// of waits for Qt's ordinary repaint.
void TestImmediateRepaint::paintsTheChangesItIsToldOf()
{
    SmallWindow small;
    QVERIFY(QTest::qWaitForWindowExposed(&small.window));
    ImmediateRepaint repaint(small.window);

    QVERIFY(small.cards[0]->setForeground(Red));
    repaint.cardChanged(*small.cards[0]);
    // Deliberately not reported to repaint, so the grab below must not show yellow yet.
    QVERIFY(small.cards[1]->setForeground(Yellow));
    const QRect changed = small.number->setText(u"100"_s);
    repaint.numberChanged(*small.number, changed);
    repaint.paintChanges();

    const QImage shown = small.onScreen();
    QVERIFY(test::shows(shown, small.cards[0]->geometry(), Red));
    QVERIFY(!test::shows(shown, small.cards[1]->geometry(), Yellow));
    // The grab is in window coordinates and the label's geometry in the frame's, hence the
    // mapping.
    const QRect number(small.number->mapTo(&small.window, QPoint()), small.number->size());
    QCOMPARE(shown.copy(number).convertToFormat(QImage::Format_RGB32),
             small.number->grab().toImage().convertToFormat(QImage::Format_RGB32));

    // Told once, painted once: the next paint has nothing to do.
    small.cards[0]->setForeground(Grey);
    repaint.paintChanges();
    QVERIFY(test::shows(small.onScreen(), small.cards[0]->geometry(), Red));
}

void TestImmediateRepaint::paintsNothingWhileTheWindowIsNotExposed()
{
    SmallWindow small;
    QVERIFY(QTest::qWaitForWindowExposed(&small.window));
    ImmediateRepaint repaint(small.window);
    small.window.hide();

    small.cards[0]->setForeground(Red);
    repaint.cardChanged(*small.cards[0]);
    repaint.paintChanges();

    // What it was told of while hidden is forgotten, not painted on showing again.
    small.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&small.window));
    // The label is grey again before the paint, so red on screen could only be left over from the
    // hidden change. The second call returns false because the colour is already set.
    small.cards[0]->setForeground(Grey);
    QVERIFY(!small.cards[0]->setForeground(Grey));
    repaint.paintChanges();
    QTRY_VERIFY(!test::shows(small.onScreen(), small.cards[0]->geometry(), Red));
}

void TestImmediateRepaint::paintAllPendingShowsWhatQtWouldPaint()
{
    SmallWindow small;
    QVERIFY(QTest::qWaitForWindowExposed(&small.window));
    ImmediateRepaint repaint(small.window);

    small.cards[1]->setForeground(Yellow);
    small.number->setText(u"7"_s);
    // Neither change above was reported; this call has to find them by itself.
    repaint.paintAllPending();

    QCOMPARE(small.onScreen().convertToFormat(QImage::Format_RGB32),
             small.window.grab().toImage().convertToFormat(QImage::Format_RGB32));
}

void TestImmediateRepaint::displayConnectionKeepsTheUsersChoice_data()
{
    QTest::addColumn<bool>("setBefore");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<bool>("setAfter");
    QTest::addColumn<QByteArray>("after");

    QTest::newRow("unset: shared memory off") << false << QByteArray() << true << QByteArray("1");
    QTest::newRow("off stays off") << true << QByteArray("1") << true << QByteArray("1");
#ifndef Q_OS_WIN // where setting a variable empty removes it
    QTest::newRow("empty stays, as Qt reads it: off") << true << QByteArray() << true << QByteArray();
#endif
    QTest::newRow("0 asks for shared memory") << true << QByteArray("0") << false << QByteArray();
}

void TestImmediateRepaint::displayConnectionKeepsTheUsersChoice()
{
    QFETCH(bool, setBefore);
    QFETCH(QByteArray, before);
    QFETCH(bool, setAfter);
    QFETCH(QByteArray, after);

    const char *const name = "QT_XCB_NO_MITSHM";
    const QByteArray saved = qgetenv(name);
    const bool wasSet = qEnvironmentVariableIsSet(name);
    setBefore ? qputenv(name, before) : qunsetenv(name);
    tuneDisplayConnection();
    const bool isSet = qEnvironmentVariableIsSet(name);
    const QByteArray value = qgetenv(name);
    // Restored before the comparisons, since a failing QCOMPARE returns at once and would leave
    // the variable changed for later rows.
    wasSet ? qputenv(name, saved) : qunsetenv(name);

    // An unset variable and an empty one both read as an empty value, so being set is compared
    // separately.
    QCOMPARE(isSet, setAfter);
    QCOMPARE(value, after);
}

QTEST_MAIN(TestImmediateRepaint)
#include "tst_immediaterepaint.moc"
