// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "displayconnection.h"

#include <QRect>

#include <utility>
#include <vector>

class QWidget;

namespace velkaro {

class CardLabel;
class NumberLabel;

// Puts a trial's few changes on screen before the next trial. A trial changes
// a few small parts of the window; they are painted straight into the window's
// backing store and flushed together, since Qt's own repaint would send a paint
// event to each control and take longer than the trial itself. The writes have
// also asked Qt for an ordinary repaint, which comes after the run and paints
// the same pixels again.
class ImmediateRepaint
{
public:
    explicit ImmediateRepaint(QWidget &window) : m_window(window), m_pacer(window) {}

    void cardChanged(CardLabel &card) { m_changedCards.push_back(&card); }
    // area: what changed, in the label's own coordinates.
    void numberChanged(NumberLabel &label, const QRect &area) { m_changedNumbers.emplace_back(&label, area); }

    // What changed since the last paint, painted now and sent to the display
    // server as soon as it can show it; nothing while the window is not exposed.
    void paintChanges();
    // Everything that awaits Qt's ordinary repaint, on screen now, the changes included.
    void paintAllPending();
    // A change that Qt's ordinary repaint is about to show anyway.
    void forgetChanges();

private:
    void clearChanges();

    QWidget &m_window;
    FramePacer m_pacer;
    std::vector<CardLabel *> m_changedCards;
    std::vector<std::pair<NumberLabel *, QRect>> m_changedNumbers;
};

} // namespace velkaro
