// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

#include <chrono>
#include <functional>

class QWidget;

namespace velkaro {

// A run in a browser, which shows nothing until control goes back to it: the
// run gives control back once per display frame, running the trials in between
// at full speed. As on the desktop, nothing takes input until the run ends.
class FramePacedRun final : public QObject
{
public:
    // nextTrial runs one trial and tells whether more remain; finished comes
    // once, after the last. A slice of trials lasts most of a 60 Hz frame
    // (16.7 ms), leaving the rest for the browser to put it on screen.
    FramePacedRun(QWidget &window, std::function<bool()> nextTrial, std::function<void()> finished,
                  std::chrono::nanoseconds slice = std::chrono::milliseconds(14));

    // The first slice, at once; the others at the window's next frames.
    void start();
    bool isRunning() const { return m_running; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runSlice();

    QWidget &m_window;
    std::function<bool()> m_nextTrial;
    std::function<void()> m_finished;
    const std::chrono::nanoseconds m_slice;
    bool m_running = false;
};

} // namespace velkaro
