// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "framepacedrun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace velkaro {

namespace {

// In a browser, reading the clock costs about as much as a trial.
constexpr int TrialsPerClockReading = 16;

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

} // namespace

FramePacedRun::FramePacedRun(QWidget &window, std::function<bool()> nextTrial, std::function<void()> finished,
                             std::chrono::nanoseconds slice)
    : m_window(window), m_nextTrial(std::move(nextTrial)), m_finished(std::move(finished)), m_slice(slice)
{
}

void FramePacedRun::start()
{
    m_running = true;
    QCoreApplication::instance()->installEventFilter(this);
    runSlice();
}

// The window's next frame comes as an update request to its platform window,
// which then puts the slice on screen.
void FramePacedRun::runSlice()
{
    QElapsedTimer slice;
    slice.start();
    bool trialsRemain = true;
    for (int trial = 1; trialsRemain; ++trial) {
        trialsRemain = m_nextTrial();
        if (trial % TrialsPerClockReading == 0 && slice.nsecsElapsed() >= m_slice.count())
            break;
    }
    if (trialsRemain) {
        m_window.windowHandle()->requestUpdate();
    } else {
        m_running = false;
        QCoreApplication::instance()->removeEventFilter(this);
        m_finished();
    }
}

// Watches the whole application while the run goes on: the window's frames run
// trials, and no input reaches anything.
bool FramePacedRun::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::UpdateRequest) {
        if (watched == m_window.windowHandle()) {
            // Instead of Qt's repaint of the whole window: the slice paints what it changes.
            runSlice();
            return true;
        }
        // Qt's ordinary repaint would paint again, between frames, what the slices
        // have painted; it comes once, when the run ends.
        if (watched == &m_window)
            return true;
    }
    return isInput(event->type());
}

} // namespace velkaro
