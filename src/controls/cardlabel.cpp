// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "cardlabel.h"

#include <QAccessible>

namespace velkaro {

void CardLabel::setMarked(bool marked)
{
    if (m_marked == marked)
        return;
    m_marked = marked;
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace velkaro
