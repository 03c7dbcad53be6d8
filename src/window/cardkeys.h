// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cardgrid/cards.h"

#include <QObject>

#include <functional>
#include <map>
#include <optional>

class QAbstractButton;
class QKeyEvent;

namespace velkaro {

// A card's key (description/cardkeys.h) as a key event brings it.
std::optional<int> rankOfKey(const QKeyEvent &key);
std::optional<int> suitOfKey(const QKeyEvent &key);

// Watches the row and column buttons for those keys and hands on the card.
class CardKeys final : public QObject
{
public:
    explicit CardKeys(std::function<void(CardNumber)> toggleCard, QObject *parent = nullptr);

    void watchSuitButton(QAbstractButton *button, int suit);
    void watchRankButton(QAbstractButton *button, int rank);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Line
    {
        bool isSuit;
        int index;
    };

    std::function<void(CardNumber)> m_toggleCard;
    std::map<const QObject *, Line> m_lines;
};

} // namespace velkaro
