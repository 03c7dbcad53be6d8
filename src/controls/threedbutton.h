// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace velkaro {

// A raised push button showing its caption, or its picture centred at 32 × 32.
// Outside a dialog a push button is never a default button, so Enter in the
// trial-count box starts nothing.
class ThreeDButton final : public QPushButton
{
    Q_OBJECT

public:
    ThreeDButton(const QRect &geometry, QWidget *parent) : QPushButton(parent)
    {
        setGeometry(geometry);
        setIconSize(QSize(32, 32));
    }
};

} // namespace velkaro
