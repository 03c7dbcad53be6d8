#pragma once

#include "cardgrid/cardgrid.h"
#include "experiment/trialrun.h"
#include "runtime/form.h"

#include <QRegion>
#include <QWidget>

#include <array>

class QFrame;
class QLineEdit;

namespace velkaro {

class FlatLabel;
class NumberLabel;
class RandomSource;
class ThreeDButton;

// The program's one window: the 4 × 13 card grid with its rank, suit and All
// buttons, the trial-count box, the run button and the three result labels.
// Controls sit at fixed places; resizing the window moves none of them.
class Form1 final : public QWidget, public Form
{
    Q_OBJECT

public:
    explicit Form1(RandomSource &random, QWidget *parent = nullptr);

    // What the card grid and the trial run write and read.
    void setCardForeground(std::int16_t card, Colour colour) override;
    void setCaption(ResultLabel label, QStringView text) override;
    QString trialCountText() const override;
    void repaintNow() override;
    void reportError(const QString &message) override;

private:
    void createButtons();
    void createCards();
    void createTrialControls();
    void createResultFrame();
    void setFocusOrder();
    NumberLabel *resultLabel(ResultLabel label) const;

    CardGrid m_grid{*this};
    TrialRun m_run;

    std::array<ThreeDButton *, RankCount> Number{};
    std::array<ThreeDButton *, SuitCount> Suit{};
    std::array<FlatLabel *, CardCount> Card{};
    ThreeDButton *All = nullptr;
    QLineEdit *Text1 = nullptr;
    ThreeDButton *SSCommand1 = nullptr;
    QFrame *Frame1 = nullptr;
    NumberLabel *TrialLabel = nullptr;
    NumberLabel *HitLabel = nullptr;
    NumberLabel *ProbText = nullptr;

    // What the writes since the last repaint changed, in window coordinates.
    QRegion m_changed;
};

} // namespace velkaro
