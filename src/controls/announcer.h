// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace velkaro {

// Tells a screen reader something once, in a sentence: a notification that
// appears with that text, in the window given, taking no room and drawing
// nothing. Each sentence is a notification of its own, since a screen reader
// may keep what it read of an earlier one.
class Announcer final : public QObject
{
public:
    explicit Announcer(QWidget *window);

    void announce(const QString &text);

private:
    QWidget *m_window;
    QPointer<QWidget> m_previous;
    QPointer<QWidget> m_current;
};

} // namespace velkaro
