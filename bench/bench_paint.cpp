// The cost of a painted trial next to the toolkit's floor, measured in one process
// on whatever platform it runs on; and start-up time and peak memory beside an
// empty Qt window.
//
//   bench_paint              all figures
//   bench_paint --shown KIND shows one window (velkaro, empty, or empty but for
//                            one Japanese label), prints its peak memory and
//                            exits: the parent times these runs
#include "runtime/randomsource.h"
#include "window/flatlabel.h"
#include "window/fonts.h"
#include "window/mainwindow.h"
#include "window/twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace velkaro;

namespace {

constexpr int TrialsPerRound = 2000;
constexpr int Rounds = 9;
constexpr int ProcessRuns = 15;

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
    FloorWindow() : m_label(QStringLiteral("A"), twipsRect(900, 840, 495, 375), Qt::AlignCenter, &m_window)
    {
        m_window.setGeometry(24, 50, 594, 335);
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

long peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

int showOnly(const QString &kind, int argc, char *argv[])
{
    QApplication app(argc, argv);
    SeededRandomSource random(1);
    std::unique_ptr<QWidget> window;
    if (kind == QLatin1String("velkaro")) {
        window = std::make_unique<MainWindow>(random);
    } else {
        window = std::make_unique<QWidget>();
        window->setGeometry(24, 50, 594, 335);
        window->setWindowTitle(QStringLiteral("Velkaro"));
        // Any text at all brings in fontconfig, FreeType, HarfBuzz and a CJK font.
        if (kind == QLatin1String("label"))
            new QLabel(QStringLiteral(u"試行回数"), window.get());
    }
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return 1;
    QApplication::processEvents();
    std::printf("%ld\n", peakMemoryKiB());
    std::fflush(stdout);
    std::_Exit(0); // what follows the first paint is not start-up
}

struct ProcessFigures
{
    double milliseconds;
    double peakKiB;
};

ProcessFigures measureProcess(const QString &program, const QString &kind)
{
    std::vector<double> times, peaks;
    for (int i = 0; i < ProcessRuns; ++i) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(program, {QStringLiteral("--shown"), kind});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            qFatal("--shown %s failed", qPrintable(kind));
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        peaks.push_back(process.readAllStandardOutput().trimmed().toDouble());
    }
    return {median(times), median(peaks)};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--shown")
        return showOnly(QString::fromLocal8Bit(argv[2]), argc, argv);

    QApplication app(argc, argv);
    FloorWindow floor;
    VelkaroWindow velkaro;
    std::vector<double> floors, trials;
    // Interleaved rounds, so a change in the machine's load touches both alike.
    for (int round = 0; round < Rounds; ++round) {
        floors.push_back(floor.nanosecondsPerRepaint());
        trials.push_back(velkaro.nanosecondsPerTrial());
    }
    const double floorNs = median(floors);
    const double trialNs = median(trials);
    const double longestRunNs = velkaro.nanosecondsForRun(32767);

    const QString self = QCoreApplication::applicationFilePath();
    const ProcessFigures empty = measureProcess(self, QStringLiteral("empty"));
    const ProcessFigures label = measureProcess(self, QStringLiteral("label"));
    const ProcessFigures shown = measureProcess(self, QStringLiteral("velkaro"));

    std::printf("platform %s, medians of %d rounds of %d trials and of %d starts\n",
                qPrintable(QGuiApplication::platformName()), Rounds, TrialsPerRound, ProcessRuns);
    std::printf("painted trial  %9.2f us\n", trialNs / 1000);
    std::printf("floor          %9.2f us\n", floorNs / 1000);
    std::printf("trial / floor  %9.2f\n", trialNs / floorNs);
    std::printf("32767 trials   %9.2f s\n", longestRunNs / 1e9);
    std::printf("start-up       %9.1f ms  (empty window %.1f ms, ratio %.2f; with one label %.1f ms, ratio %.2f)\n",
                shown.milliseconds, empty.milliseconds, shown.milliseconds / empty.milliseconds, label.milliseconds,
                shown.milliseconds / label.milliseconds);
    std::printf("peak memory    %9.0f KiB (empty window %.0f KiB, ratio %.2f; with one label %.0f KiB, ratio %.2f)\n",
                shown.peakKiB, empty.peakKiB, shown.peakKiB / empty.peakKiB, label.peakKiB,
                shown.peakKiB / label.peakKiB);
    return 0;
}
