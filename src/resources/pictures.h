// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "description/controltable.h"

#include <QIcon>

namespace velkaro {

using controls::Picture;

// Each picture has a 32 × 32 and a 16 × 16 image, transparent around the figure.
QIcon pictureIcon(Picture picture);
QImage pictureImage(Picture picture, int size);

} // namespace velkaro
