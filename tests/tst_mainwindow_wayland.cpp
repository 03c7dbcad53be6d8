// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// What only a Wayland compositor shows: that every trial of a run reaches it,
// not just the last, and that a run does not wait for it. Runs under a headless
// weston (under_weston.sh) and looks at the compositor's output with weston's
// screenshot client.
#include "scriptedrandom.h"
#include "windowlook.h"
#include "window/mainwindow.h"
#include "window/displayconnection.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

using namespace velkaro;
using namespace Qt::StringLiterals;

class TestMainWindowWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTrialReachesTheCompositor();
    void aRunDoesNotWaitForTheCompositor();

private:
    QImage compositorOutput();
    QPoint locateWindow(const QImage &output);

    test::ScriptedRandomSource m_random{{0, 14, 51, 30}};
    MainWindow m_form{m_random};
    QTemporaryDir m_shots;
};

void TestMainWindowWayland::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), u"wayland"_s);
    m_form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&m_form));
    QTest::qWait(200); // the first frame on the compositor's output
}

// The compositor's whole output now. The test stands still while it is taken:
// what shows is what the program has sent so far.
QImage TestMainWindowWayland::compositorOutput()
{
    QDir shots(m_shots.path());
    for (const QString &old : shots.entryList(QDir::Files))
        shots.remove(old);
    QProcess shooter;
    shooter.setWorkingDirectory(shots.path());
    shooter.start(u"weston-screenshooter"_s, {});
    if (!shooter.waitForFinished(10000) || shooter.exitCode() != 0)
        qFatal("weston-screenshooter failed: %s", shooter.readAllStandardError().constData());
    const QStringList files = shots.entryList({u"*.png"_s}, QDir::Files);
    return files.isEmpty() ? QImage() : QImage(shots.filePath(files.first()));
}

// Where the window's client area lies in the compositor's output: where its
// topmost ace is. (Buttons look different in a window without focus; the cards
// do not.)
QPoint TestMainWindowWayland::locateWindow(const QImage &output)
{
    const QRect corner = m_form.findChild<QWidget *>(u"Card(0)"_s)->geometry();
    const QImage wanted = m_form.grab(corner).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage look = output.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + corner.bottom() < look.height(); ++y) {
        for (int x = 0; x + corner.right() < look.width(); ++x) {
            if (look.pixel(x + corner.x(), y + corner.y()) == wanted.pixel(0, 0)
                && look.copy(corner.translated(x, y)) == wanted)
                return QPoint(x, y);
        }
    }
    return QPoint(-1, -1);
}

void TestMainWindowWayland::everyTrialReachesTheCompositor()
{
    const QPoint origin = locateWindow(compositorOutput());
    QVERIFY2(origin.x() >= 0, "the window is not on the compositor's output");

    // Before each draw the trial before is on the compositor's output: the
    // results there are what a fresh paint of the controls shows.
    QStringList shownBetweenTrials;
    m_random.beforeEachDraw([&](qsizetype taken) {
        if (taken > 0 && test::showsResultsAsPainted(compositorOutput(), m_form, origin))
            shownBetweenTrials << m_form.findChild<QWidget *>(u"TrialLabel"_s)->property("text").toString();
    });
    m_form.findChild<QLineEdit *>(u"Text1"_s)->setText(u"4"_s);
    m_form.findChild<QPushButton *>(u"SSCommand1"_s)->click();
    m_random.beforeEachDraw({});

    QCOMPARE(shownBetweenTrials, (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

// A compositor may take no frame for a while: one that is busy, or that shows
// nothing of the window. The run goes on all the same, and once the compositor
// takes frames again it shows where the run ended. (Qt that flushed every
// trial stopped once all its buffers were held: a watchdog lets the compositor
// go on after a while, so that such a run ends, and fails.)
void TestMainWindowWayland::aRunDoesNotWaitForTheCompositor()
{
    const QPoint origin = locateWindow(compositorOutput());
    QVERIFY2(origin.x() >= 0, "the window is not on the compositor's output");
    const auto compositor = pid_t(qEnvironmentVariableIntValue("VELKARO_TEST_COMPOSITOR_PID"));
    QVERIFY2(compositor > 0, "under_weston.sh names no compositor");

    std::atomic<bool> runEnded = false;
    std::atomic<bool> resumedByWatchdog = false;
    QVERIFY(::kill(compositor, SIGSTOP) == 0);
    std::thread watchdog([&] {
        for (int tenth = 0; tenth < 300 && !runEnded; ++tenth)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (!runEnded) {
            resumedByWatchdog = true;
            ::kill(compositor, SIGCONT);
        }
    });
    m_form.findChild<QLineEdit *>(u"Text1"_s)->setText(u"500"_s);
    m_form.findChild<QPushButton *>(u"SSCommand1"_s)->click();
    runEnded = true;
    watchdog.join();
    ::kill(compositor, SIGCONT);

    QVERIFY2(!resumedByWatchdog, "the run waited for the stopped compositor");
    QCOMPARE(m_form.findChild<QWidget *>(u"TrialLabel"_s)->property("text").toString(), u"500"_s);
    QTRY_VERIFY_WITH_TIMEOUT(test::showsResultsAsPainted(compositorOutput(), m_form, origin), 10000);
}

int main(int argc, char *argv[])
{
    tuneDisplayConnection();
    QApplication app(argc, argv);
    TestMainWindowWayland test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow_wayland.moc"
