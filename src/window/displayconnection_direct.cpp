// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "displayconnection.h"

#include <QBackingStore>

namespace velkaro {

// Without Wayland, a flush has already reached the display.
void sendToDisplayServer() {}

struct FramePacer::Frames
{
};

FramePacer::FramePacer(QWidget &window) : m_window(window) {}
FramePacer::~FramePacer() = default;

void FramePacer::forget()
{
    m_unflushed = QRegion();
}

bool FramePacer::ready()
{
    return true;
}

void FramePacer::flushNow(QBackingStore &store, const QRegion &region)
{
    store.flush(region);
}

} // namespace velkaro
