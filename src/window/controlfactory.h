// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "description/controltable.h"

#include <QColor>
#include <QRect>

#include <memory>

class QFrame;
class QLineEdit;
class QWidget;

namespace velkaro {

class CardLabel;
class FlatLabel;
class NumberLabel;
class RenderingCache;
class ThreeDButton;

// Makes the window's controls from their rows in controltable.h: placed, named
// for tests and assistive technology, captioned and coloured as given.
namespace controls {

ThreeDButton *makeButton(const Row &row, QWidget *container);
ThreeDButton *makeButton(const Array &array, int i, QWidget *container);
FlatLabel *makeCaption(const Row &row, QWidget *container);
NumberLabel *makeResult(const Row &row, QWidget *container);
QLineEdit *makeTextBox(const Row &row, QWidget *container);
QFrame *makeFrame(const Row &row, QWidget *container);
// Cards look alike but for caption and colour, so they share their renderings.
CardLabel *makeCard(int card, const std::shared_ptr<RenderingCache> &renderings, QWidget *container);

QColor toQColor(Colour colour);
QRect toQRect(const PixelRect &rect);

} // namespace controls

} // namespace velkaro
