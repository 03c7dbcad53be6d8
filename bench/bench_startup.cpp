// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Start-up time and peak memory of the real program beside a separate baseline
// program (startup_baseline): the application object and a window of the same
// size showing one caption in each face Velkaro shows. Both are timed as a user
// meets them, from exec to their first paint, starts of the two alternating so
// that the machine's load touches both alike: on X11 until the X server draws
// on the screen after mapping their window (and, apart, until the map), on
// Wayland (QT_QPA_PLATFORM=wayland) until they first commit a surface with a
// buffer.
//
//   bench_startup VELKARO BASELINE [STARTS]
//   bench_startup --under RUNNER PROGRAM OTHER [STARTS]
//
// The second form times two builds of the program against each other, each
// started by RUNNER (Wine, for the Windows builds), on X11.
#include "resources/fonts.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QStringList>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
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
    double milliseconds; // to the first paint
    double mapMilliseconds; // to the map, where it comes first; else the same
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

// What tells that a program started has shown its window.
class ShowWatch
{
public:
    virtual ~ShowWatch() = default;
    // Before the start: how the program is started.
    virtual void prepare(posix_spawn_file_actions_t &actions, std::vector<char *> &environment) = 0;
    // Waits for the window's first paint to reach the display server; false
    // when none does within the time given.
    virtual bool waitForShown(Clock::time_point deadline) = 0;
    // When the window was mapped, where that comes before its first paint.
    virtual std::optional<Clock::time_point> mapped() const { return std::nullopt; }
    // After the program has ended.
    virtual void finish() {}
};

// Watches the root window for its children being mapped, and for what is
// drawn on the screen (the DAMAGE extension): the first drawing after the map
// is the window's first paint.
class PaintWatch final : public ShowWatch
{
public:
    PaintWatch() : m_connection(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_connection))
            throw std::runtime_error("no X server");
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_connection, &xcb_damage_id);
        if (!damage || !damage->present)
            throw std::runtime_error("the X server has no DAMAGE extension");
        m_damageNotify = damage->first_event + XCB_DAMAGE_NOTIFY;
        std::free(xcb_damage_query_version_reply(m_connection, xcb_damage_query_version(m_connection, 1, 1), nullptr));
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
        m_damage = xcb_generate_id(m_connection);
        xcb_damage_create(m_connection, m_damage, screen->root, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(m_connection);
    }
    ~PaintWatch() override { xcb_disconnect(m_connection); }

    void prepare(posix_spawn_file_actions_t &actions, std::vector<char *> &) override
    {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // What an earlier program drew, and its window's unmapping, are past.
        std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection))
            std::free(event);
        rearm();
        m_mapped.reset();
    }

    bool waitForShown(Clock::time_point deadline) override
    {
        for (;;) {
            while (xcb_generic_event_t *event = xcb_poll_for_event(m_connection)) {
                const int type = event->response_type & 0x7f;
                std::free(event);
                if (type == XCB_MAP_NOTIFY && !m_mapped)
                    m_mapped = Clock::now();
                else if (type == m_damageNotify) {
                    if (m_mapped)
                        return true;
                    rearm();
                }
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0)
                return false;
            pollfd descriptor{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&descriptor, 1, int(left.count()));
        }
    }

    std::optional<Clock::time_point> mapped() const override { return m_mapped; }

private:
    // The next drawing anywhere on the screen is told again.
    void rearm()
    {
        xcb_damage_subtract(m_connection, m_damage, XCB_NONE, XCB_NONE);
        xcb_flush(m_connection);
    }

    xcb_connection_t *m_connection;
    xcb_damage_damage_t m_damage = 0;
    int m_damageNotify = 0;
    std::optional<Clock::time_point> m_mapped;
};

// Reads the program's own account of its Wayland requests (WAYLAND_DEBUG) on
// a pipe: it has shown its window once it commits a surface with a buffer
// attached. The rest of the account is read and dropped until the program ends.
class FirstFrameWatch final : public ShowWatch
{
public:
    void prepare(posix_spawn_file_actions_t &actions, std::vector<char *> &environment) override
    {
        if (pipe2(m_pipe, O_CLOEXEC) != 0)
            throw std::runtime_error("no pipe");
        posix_spawn_file_actions_adddup2(&actions, m_pipe[1], STDERR_FILENO);
        environment.insert(environment.begin(), const_cast<char *>("WAYLAND_DEBUG=client"));
    }

    bool waitForShown(Clock::time_point deadline) override
    {
        close(m_pipe[1]);
        std::string pending;
        bool attached = false;
        bool shown = false;
        char chunk[4096];
        while (!shown) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd descriptor{m_pipe[0], POLLIN, 0};
            if (left.count() <= 0 || poll(&descriptor, 1, int(left.count())) <= 0)
                break;
            const ssize_t got = read(m_pipe[0], chunk, sizeof chunk);
            if (got <= 0)
                break;
            pending.append(chunk, size_t(got));
            for (size_t end; !shown && (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                // libwayland 1.22 writes wl_surface@3, 1.23 wl_surface#3.
                const std::string_view line(pending.data(), end);
                if (line.find("-> wl_surface") == std::string_view::npos)
                    continue;
                if (line.find(".attach(wl_buffer") != std::string_view::npos)
                    attached = true;
                else if (attached && line.find(".commit()") != std::string_view::npos)
                    shown = true;
            }
        }
        m_drain = std::thread([descriptor = m_pipe[0]] {
            char rest[4096];
            while (read(descriptor, rest, sizeof rest) > 0) {
            }
        });
        return shown;
    }

    void finish() override
    {
        m_drain.join();
        close(m_pipe[0]);
    }

private:
    int m_pipe[2] = {-1, -1};
    std::thread m_drain;
};

Start startOnce(ShowWatch &watch, const std::vector<std::string> &command)
{
    std::vector<char *> argv;
    for (const std::string &argument : command)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char *> environment;
    for (char **variable = environ; *variable; ++variable)
        environment.push_back(*variable);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    watch.prepare(actions, environment);
    environment.push_back(nullptr);
    const auto begin = Clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + command[0]);
    const bool shown = watch.waitForShown(begin + std::chrono::seconds(30));
    const auto end = Clock::now();
    const auto mapped = watch.mapped().value_or(end);
    // Whatever the first paint allocates belongs to start-up too.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    watch.finish();
    if (!shown)
        throw std::runtime_error(command[0] + " showed no window");
    using Milliseconds = std::chrono::duration<double, std::milli>;
    return {Milliseconds(end - begin).count(), Milliseconds(mapped - begin).count(), double(usage.ru_maxrss) / 1024};
}

struct Names
{
    const char *first, *second;
};

void report(const char *what, Names names, const std::vector<Start> &velkaro, const std::vector<Start> &baseline,
            double Start::*figure, const char *unit)
{
    std::vector<double> ours, theirs;
    for (size_t i = 0; i < velkaro.size(); ++i) {
        ours.push_back(velkaro[i].*figure);
        theirs.push_back(baseline[i].*figure);
    }
    const Spread a = spreadOf(ours), b = spreadOf(theirs);
    std::printf("%-12s %s %7.1f %s (%.1f-%.1f), %s %7.1f %s (%.1f-%.1f), ratio of medians %.2f\n", what,
                names.first, a.median, unit, a.minimum, a.maximum, names.second, b.median, unit, b.minimum, b.maximum,
                a.median / b.median);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool under = argc > 1 && std::string_view(argv[1]) == "--under";
    if (argc < (under ? 5 : 3)) {
        std::fprintf(stderr, "usage: bench_startup VELKARO BASELINE [STARTS]\n"
                             "       bench_startup --under RUNNER PROGRAM OTHER [STARTS]\n");
        return 2;
    }
    if (under) {
        const int starts = argc > 5 ? std::atoi(argv[5]) : 25;
        PaintWatch watch;
        std::vector<Start> program, other;
        for (int i = 0; i < starts; ++i) {
            program.push_back(startOnce(watch, {argv[2], argv[3]}));
            other.push_back(startOnce(watch, {argv[2], argv[4]}));
        }
        std::printf("%d starts each under %s, from exec to the first paint drawn by the X server; median "
                    "(least-most)\nprogram: %s\nother:   %s\n", starts, argv[2], argv[3], argv[4]);
        const Names names{"program", "other"};
        report("start-up", names, program, other, &Start::milliseconds, "ms");
        report("to the map", names, program, other, &Start::mapMilliseconds, "ms");
        report("peak memory", names, program, other, &Start::peakMiB, "MiB");
        return 0;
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

    const bool wayland = qgetenv("QT_QPA_PLATFORM") == "wayland";
    std::unique_ptr<ShowWatch> watch;
    if (wayland)
        watch = std::make_unique<FirstFrameWatch>();
    else
        watch = std::make_unique<PaintWatch>();
    std::vector<Start> velkaro, baseline;
    for (int i = 0; i < starts; ++i) {
        velkaro.push_back(startOnce(*watch, {argv[1]}));
        baseline.push_back(startOnce(*watch, baselineCommand));
    }

    std::printf("%d starts each, from exec to the first paint %s; median (least-most)\n", starts,
                wayland ? "committed to the compositor" : "drawn by the X server");
    std::printf("baseline: one caption in each of");
    for (size_t i = 1; i < baselineCommand.size(); ++i)
        std::printf(" %s", baselineCommand[i].c_str());
    std::printf("\n");
    const Names names{"velkaro", "baseline"};
    report("start-up", names, velkaro, baseline, &Start::milliseconds, "ms");
    if (!wayland)
        report("to the map", names, velkaro, baseline, &Start::mapMilliseconds, "ms");
    report("peak memory", names, velkaro, baseline, &Start::peakMiB, "MiB");
    return 0;
}
