// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cardgrid/cardgrid.h"
#include "cardkeys.h"
#include "experiment/trialrun.h"
#include "immediaterepaint.h"
#include "runtime/form.h"

#include <QWidget>

#include <array>

class QFrame;
class QLineEdit;

namespace velkaro {

class Announcer;
class CardLabel;
class NumberLabel;
class RandomSource;
class ThreeDButton;

// The program's one window: the 4 × 13 card grid with its rank, suit and all
// buttons, the trial-count box, the run button and the three result labels,
// placed as controltable.h gives them. Resizing the window moves none of them.
class MainWindow final : public QWidget, public Form
{
    Q_OBJECT

public:
    explicit MainWindow(RandomSource &random, QWidget *parent = nullptr);

    // What the card grid and the trial run write and read.
    void setCardForeground(std::int16_t card, Colour colour) override;
    void setCaption(ResultLabel label, std::u16string_view text) override;
    std::u16string trialCountText() const override;
    void repaintNow() override;
    void reportError(const std::u16string &message) override;

    void setVisible(bool visible) override;

private:
    void createButtons();
    void createCards();
    void createTrialControls();
    void createResultFrame();
    void createTrialCountBox();
    void setFonts();
    void setFocusOrder();
    void startRun();
    void toggleCard(CardNumber card);
    void marksChanged();
    void announceLine(const QWidget *button, int suit, int rank);
    void announceResults();
    NumberLabel *&result(ResultLabel label) { return m_results[std::size_t(label)]; }

    CardGrid m_grid{*this};
    TrialRun m_run;
    ImmediateRepaint m_repaint{*this};
    CardKeys m_cardKeys;

    std::array<ThreeDButton *, RankCount> m_rankButtons{};
    std::array<ThreeDButton *, SuitCount> m_suitButtons{};
    std::array<CardLabel *, CardCount> m_cardLabels{};
    ThreeDButton *m_allButton = nullptr;
    QLineEdit *m_trialCountBox = nullptr;
    ThreeDButton *m_runButton = nullptr;
    QFrame *m_resultFrame = nullptr;
    std::array<NumberLabel *, 3> m_results{}; // by ResultLabel
    Announcer *m_announcer = nullptr;
};

} // namespace velkaro
