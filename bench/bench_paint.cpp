// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The cost of a painted trial next to the toolkit's floor, measured on whatever
// platform it runs on.
//
//   bench_paint                 all figures, from the runs below
//   bench_paint --trials MODE   times painted trials and the floor in one process,
//                               with X11 shared memory (shm) or without (socket),
//                               and prints both medians in nanoseconds
#include "runtime/randomsource.h"
#include "controls/flatlabel.h"
#include "resources/fonts.h"
#include "window/mainwindow.h"
#include "window/displayconnection.h"
#include "window/controlfactory.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace velkaro;

namespace {

// How much to measure.
constexpr int TrialsPerRound = 2000;
constexpr int Rounds = 9;
constexpr int TrialProcessRuns = 3;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The least a toolkit can do for a trial: one card-sized label in a window of the
// same size changes colour and is repainted at once.
class FloorWindow
{
public:
    FloorWindow() : m_label(QStringLiteral("A"), controls::toQRect(controls::Card.geometry(0)), Qt::AlignCenter, &m_window)
    {
        m_window.setGeometry(24, 50, 594, 335);
        m_window.setWindowTitle(QStringLiteral("floor"));
        m_label.setFont(gothicFont(18, QFont::Bold, true));
        m_label.setBackground(Qt::black);
        m_window.show();
        if (!QTest::qWaitForWindowExposed(&m_window))
            qFatal("floor window not shown");
    }

    double nanosecondsPerRepaint()
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < TrialsPerRound; ++i) {
            m_label.setForeground(i % 2 ? QColor(Qt::red) : QColor(Qt::yellow));
            m_label.repaint();
        }
        return double(timer.nsecsElapsed()) / TrialsPerRound;
    }

private:
    QWidget m_window;
    FlatLabel m_label;
};

class VelkaroWindow
{
public:
    VelkaroWindow() : m_form(m_random)
    {
        m_form.show();
        if (!QTest::qWaitForWindowExposed(&m_form))
            qFatal("Velkaro window not shown");
        m_form.findChild<QPushButton *>(QStringLiteral("Suit(1)"))->click();
        m_trials = m_form.findChild<QLineEdit *>(QStringLiteral("Text1"));
        m_run = m_form.findChild<QPushButton *>(QStringLiteral("SSCommand1"));
    }

    double nanosecondsPerTrial() { return nanosecondsForRun(TrialsPerRound) / TrialsPerRound; }

    double nanosecondsForRun(int trials)
    {
        m_trials->setText(QString::number(trials));
        QApplication::processEvents();
        QElapsedTimer timer;
        timer.start();
        m_run->click();
        const auto elapsed = double(timer.nsecsElapsed());
        QApplication::processEvents();
        return elapsed;
    }

private:
    SeededRandomSource m_random{1};
    MainWindow m_form;
    QLineEdit *m_trials = nullptr;
    QPushButton *m_run = nullptr;
};

// Painted trials and the floor, interleaved so that a change in the machine's
// load touches both alike.
int timeTrials(const QString &mode, int argc, char *argv[])
{
    if (mode == QLatin1String("shm"))
        qputenv("QT_XCB_NO_MITSHM", "0");
    tuneDisplayConnection();
    QApplication app(argc, argv);
    FloorWindow floor;
    VelkaroWindow velkaro;
    std::vector<double> floors, trials;
    for (int round = 0; round < Rounds; ++round) {
        floors.push_back(floor.nanosecondsPerRepaint());
        trials.push_back(velkaro.nanosecondsPerTrial());
    }
    const double trialNs = median(trials);
    const double longestRunNs = velkaro.nanosecondsForRun(32767);
    std::printf("%.0f %.0f %.0f\n", median(floors), trialNs, longestRunNs);
    return 0;
}

QByteArray runSelf(const QStringList &arguments)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), arguments);
    if (!process.waitForFinished(300000) || process.exitCode() != 0)
        qFatal("%s failed", qPrintable(arguments.join(u' ')));
    return process.readAllStandardOutput().trimmed();
}

struct TrialFigures
{
    double floorNs;
    double trialNs;
    double longestRunNs;
};

TrialFigures measureTrials(const QString &mode)
{
    std::vector<double> floors, trials, longest;
    for (int i = 0; i < TrialProcessRuns; ++i) {
        const QList<QByteArray> fields = runSelf({QStringLiteral("--trials"), mode}).split(' ');
        floors.push_back(fields.value(0).toDouble());
        trials.push_back(fields.value(1).toDouble());
        longest.push_back(fields.value(2).toDouble());
    }
    return {median(floors), median(trials), median(longest)};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--trials")
        return timeTrials(QString::fromLocal8Bit(argv[2]), argc, argv);

    QCoreApplication app(argc, argv);
    // The program's own way (no shared memory) is what a user gets.
    const TrialFigures socket = measureTrials(QStringLiteral("socket"));
    const TrialFigures shm = measureTrials(QStringLiteral("shm"));
    const double fasterFloorNs = std::min(socket.floorNs, shm.floorNs);

    std::printf("medians of %d processes of %d rounds of %d trials\n", TrialProcessRuns, Rounds,
                TrialsPerRound);
    std::printf("painted trial   %9.2f us  (with shared memory %.2f us)\n", socket.trialNs / 1000, shm.trialNs / 1000);
    std::printf("floor           %9.2f us  (with shared memory %.2f us)\n", socket.floorNs / 1000,
                shm.floorNs / 1000);
    std::printf("trial / faster floor %4.2f\n", socket.trialNs / fasterFloorNs);
    std::printf("32767 trials    %9.2f s   (with shared memory %.2f s)\n", socket.longestRunNs / 1e9,
                shm.longestRunNs / 1e9);
    return 0;
}
