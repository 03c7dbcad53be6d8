// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "window/framepacedrun.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <chrono>

using namespace velkaro;
using namespace std::chrono_literals;

namespace {

// A run of a given number of trials that counts what happens to it.
struct CountedRun
{
    CountedRun(int count, std::chrono::nanoseconds slice)
        : trials(count), run(window, [this] { return ++done < trials; }, [this] { ++finished; }, slice)
    {
        button = new QPushButton(&window);
        window.show();
    }

    QWidget window;
    QPushButton *button = nullptr;
    const int trials;
    int done = 0;
    int finished = 0;
    FramePacedRun run;
};

} // namespace

class TestFramePacedRun : public QObject
{
    Q_OBJECT

private slots:
    void givesControlBackBetweenSlices();
    void shortRunEndsInItsFirstSlice();
    void takesNoInputUntilItEnds();
};

// With slices that end at once, every slice runs the trials between two
// readings of the clock, then waits for the window's next frame.
void TestFramePacedRun::givesControlBackBetweenSlices()
{
    CountedRun counted(100, 0ns);
    QVERIFY(QTest::qWaitForWindowExposed(&counted.window));

    counted.run.start();
    QCOMPARE(counted.done, 16);
    QVERIFY(counted.run.isRunning());
    QCOMPARE(counted.finished, 0);

    QTRY_COMPARE(counted.finished, 1);
    QCOMPARE(counted.done, 100);
    QVERIFY(!counted.run.isRunning());
}

void TestFramePacedRun::shortRunEndsInItsFirstSlice()
{
    CountedRun counted(3, 1h);
    counted.run.start();
    QCOMPARE(counted.done, 3);
    QCOMPARE(counted.finished, 1);
    QVERIFY(!counted.run.isRunning());
}

void TestFramePacedRun::takesNoInputUntilItEnds()
{
    CountedRun counted(1000, 0ns);
    QVERIFY(QTest::qWaitForWindowExposed(&counted.window));
    QSignalSpy clicks(counted.button, &QPushButton::clicked);

    counted.run.start();
    QTest::mouseClick(counted.button, Qt::LeftButton);
    QTest::keyClick(counted.button, Qt::Key_Space);
    QCOMPARE(clicks.size(), 0);

    QTRY_COMPARE(counted.finished, 1);
    QTest::mouseClick(counted.button, Qt::LeftButton);
    QCOMPARE(clicks.size(), 1);
}

QTEST_MAIN(TestFramePacedRun)
#include "tst_framepacedrun.moc"
