// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "displayconnection.h"

namespace velkaro {

// Without Wayland, a flush has already reached the display.
void sendToDisplayServer() {}

} // namespace velkaro
