// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "cardkeys.h"

#include "description/cardkeys.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace velkaro {

namespace {

// Only a bare key, or one with Shift: a shortcut with Ctrl or Alt is not a card.
bool isBare(const QKeyEvent &key)
{
    // Shift and the keypad's modifier pass.
    return !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Qt names a letter's or digit's key by its upper-case ASCII character.
std::optional<int> keyCharacter(const QKeyEvent &key)
{
    if (!isBare(key) || key.key() < Qt::Key_0 || key.key() > Qt::Key_Z)
        return std::nullopt;
    return key.key();
}

} // namespace

std::optional<int> rankOfKey(const QKeyEvent &key)
{
    const std::optional<int> character = keyCharacter(key);
    return character ? velkaro::rankOfKey(char32_t(*character)) : std::nullopt;
}

std::optional<int> suitOfKey(const QKeyEvent &key)
{
    const std::optional<int> character = keyCharacter(key);
    return character ? velkaro::suitOfKey(char32_t(*character)) : std::nullopt;
}

CardKeys::CardKeys(std::function<void(CardNumber)> toggleCard, QObject *parent)
    : QObject(parent), m_toggleCard(std::move(toggleCard))
{
}

// Watching a button again replaces its entry.
void CardKeys::watchSuitButton(QAbstractButton *button, int suit)
{
    m_lines[button] = {true, suit};
    button->installEventFilter(this);
}

void CardKeys::watchRankButton(QAbstractButton *button, int rank)
{
    m_lines[button] = {false, rank};
    button->installEventFilter(this);
}

// Returning false lets the button handle the event as usual; true ends it here, so a key that
// toggled a card does nothing else.
bool CardKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto line = m_lines.find(watched);
    if (line == m_lines.end())
        return false;
    const auto &key = static_cast<const QKeyEvent &>(*event);
    const auto [isSuit, index] = line->second;
    // The button fixes one half of the card and the key must give the other: 5 on suit 1 gives
    // rank 4, the five of hearts.
    const std::optional<int> other = isSuit ? rankOfKey(key) : suitOfKey(key);
    if (!other)
        return false;
    m_toggleCard(isSuit ? cardAt(*other, index) : cardAt(index, *other));
    return true;
}

} // namespace velkaro
