// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cardgrid/cardgrid.h"
#include "experiment/trialrun.h"
#include "runtime/form.h"

#include <QRect>
#include <QWidget>

#include <array>
#include <utility>
#include <vector>

class QFrame;
class QLineEdit;

namespace velkaro {

class CardLabel;
class NumberLabel;
class RandomSource;
class ThreeDButton;

// How a run meets the display. Each trial is painted as it is drawn; on the
// desktop it is on screen before the next, but a browser shows nothing until
// control goes back to it, so there the run gives control back once per display
// frame, running the trials in between at full speed.
enum class RunPace { EveryTrial, PerFrame };

#ifdef Q_OS_WASM
inline constexpr RunPace PlatformRunPace = RunPace::PerFrame;
#else
inline constexpr RunPace PlatformRunPace = RunPace::EveryTrial;
#endif

// The program's one window: the 4 × 13 card grid with its rank, suit and all
// buttons, the trial-count box, the run button and the three result labels.
// Controls sit at fixed places; resizing the window moves none of them.
class MainWindow final : public QWidget, public Form
{
    Q_OBJECT

public:
    explicit MainWindow(RandomSource &random, RunPace pace = PlatformRunPace, QWidget *parent = nullptr);

    // What the card grid and the trial run write and read.
    void setCardForeground(std::int16_t card, Colour colour) override;
    void setCaption(ResultLabel label, QStringView text) override;
    QString trialCountText() const override;
    void repaintNow() override;
    void reportError(const QString &message) override;

    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createButtons();
    void createCards();
    void createTrialControls();
    void createResultFrame();
    void createTrialCountBox();
    void setFonts();
    void setFocusOrder();
    void marksChanged();
    void paintPendingUpdates();
    void forgetChanges();
    void runTrialsUntilNextFrame();
    void announceResults();
    NumberLabel *resultLabel(ResultLabel label) const;

    CardGrid m_grid{*this};
    TrialRun m_run;
    const RunPace m_pace;
    bool m_runInProgress = false;

    std::array<ThreeDButton *, RankCount> m_rankButtons{};
    std::array<ThreeDButton *, SuitCount> m_suitButtons{};
    std::array<CardLabel *, CardCount> m_cardLabels{};
    ThreeDButton *m_allButton = nullptr;
    QLineEdit *m_trialCountBox = nullptr;
    ThreeDButton *m_runButton = nullptr;
    QFrame *m_resultFrame = nullptr;
    NumberLabel *m_trialLabel = nullptr;
    NumberLabel *m_hitLabel = nullptr;
    NumberLabel *m_probabilityLabel = nullptr;

    // What a run's writes since its last immediate repaint changed: whole cards,
    // and areas of result labels in their own coordinates.
    std::vector<CardLabel *> m_changedCards;
    std::vector<std::pair<NumberLabel *, QRect>> m_changedNumbers;
};

} // namespace velkaro
