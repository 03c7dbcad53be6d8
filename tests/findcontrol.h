// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QWidget>

namespace velkaro::test {

// A control of the window by its name; a test without it cannot go on.
template<typename T = QWidget>
T *findControl(const QWidget &form, const QString &name)
{
    auto *widget = form.findChild<T *>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

} // namespace velkaro::test
