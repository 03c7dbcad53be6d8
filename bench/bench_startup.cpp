// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Start-up time and peak memory of the real program beside a separate baseline
// program (startup_baseline): the application object and a window of the same
// size showing one caption in each face Velkaro shows. Both are timed as a user
// meets them, from exec until the X server maps their window, starts of the two
// alternating so that the machine's load touches both alike.
//
//   bench_startup VELKARO BASELINE [STARTS]
#include "resources/fonts.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

using namespace velkaro;
using Clock = std::chrono::steady_clock;

namespace {

struct Start
{
    double milliseconds;
    double peakMiB;
};

struct Spread
{
    double minimum, median, maximum;
};

Spread spreadOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values.front(), values[values.size() / 2], values.back()};
}

// Watches the root window for its children being mapped.
class MapWatch
{
public:
    MapWatch() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            throw std::runtime_error("no X server");
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_connection);
    }
    ~MapWatch() { xcb_disconnect(m_connection); }

    void drain()
    {
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
    }

    // Waits for a window to be mapped; false when none is within the time given.
    bool waitForMap(Clock::time_point deadline)
    {
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped)
                    return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&descriptor, 1, int(left.count()));
        }
    }

private:
    xcb_connection_t *m_connection;
};

Start startOnce(MapWatch &watch, const std::vector<std::string> &command)
{
    std::vector<char *> argv;
    for (const std::string &argument : command)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);

    watch.drain();
    const auto begin = Clock::now();
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed)
        throw std::runtime_error("cannot start " + command[0]);
    const bool mapped = watch.waitForMap(begin + std::chrono::seconds(30));
    const auto end = Clock::now();
    // Whatever the first paint allocates belongs to start-up too.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!mapped)
        throw std::runtime_error(command[0] + " showed no window");
    return {std::chrono::duration<double, std::milli>(end - begin).count(), double(usage.ru_maxrss) / 1024};
}

void report(const char *what, const std::vector<Start> &velkaro, const std::vector<Start> &baseline,
            double Start::*figure, const char *unit)
{
    std::vector<double> ours, theirs;
    for (size_t i = 0; i < velkaro.size(); ++i) {
        ours.push_back(velkaro[i].*figure);
        theirs.push_back(baseline[i].*figure);
    }
    const Spread a = spreadOf(ours), b = spreadOf(theirs);
    std::printf("%-12s velkaro %7.1f %s (%.1f-%.1f), baseline %7.1f %s (%.1f-%.1f), ratio of medians %.2f\n", what,
                a.median, unit, a.minimum, a.maximum, b.median, unit, b.minimum, b.maximum, a.median / b.median);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_startup VELKARO BASELINE [STARTS]\n");
        return 2;
    }
    const int starts = argc > 3 ? std::atoi(argv[3]) : 25;

    // The faces Velkaro shows, as this machine resolves them.
    std::vector<std::string> baselineCommand{argv[2]};
    {
        QGuiApplication app(argc, argv);
        QStringList faces;
        for (const QFont &font : {gothicFont(12, QFont::Normal), windowFont()}) {
            const QString face = QFontInfo(font).family();
            if (!faces.contains(face))
                faces << face;
        }
        for (const QString &face : faces)
            baselineCommand.push_back(face.toStdString());
    }

    MapWatch watch;
    std::vector<Start> velkaro, baseline;
    for (int i = 0; i < starts; ++i) {
        velkaro.push_back(startOnce(watch, {argv[1]}));
        baseline.push_back(startOnce(watch, baselineCommand));
    }

    std::printf("%d starts each, from exec to the window mapped; median (least-most)\n", starts);
    std::printf("baseline: one caption in each of");
    for (size_t i = 1; i < baselineCommand.size(); ++i)
        std::printf(" %s", baselineCommand[i].c_str());
    std::printf("\n");
    report("start-up", velkaro, baseline, &Start::milliseconds, "ms");
    report("peak memory", velkaro, baseline, &Start::peakMiB, "MiB");
    return 0;
}
