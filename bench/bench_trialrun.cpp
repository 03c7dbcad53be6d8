// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The program's own work per trial, with a form that paints nothing.
#include "cardgrid/cardgrid.h"
#include "experiment/trialrun.h"
#include "runtime/form.h"
#include "runtime/randomsource.h"

#include <benchmark/benchmark.h>

using namespace velkaro;

namespace {

class DiscardingForm final : public Form
{
public:
    explicit DiscardingForm(QString text) : m_text(std::move(text)) {}

    void setCardForeground(std::int16_t card, Colour colour) override
    {
        benchmark::DoNotOptimize(card);
        benchmark::DoNotOptimize(colour);
    }
    void setCaption(ResultLabel, QStringView text) override { benchmark::DoNotOptimize(text.data()); }
    QString trialCountText() const override { return m_text; }
    void repaintNow() override { benchmark::ClobberMemory(); }
    void reportError(const QString &) override {}

private:
    QString m_text;
};

void trialsWithoutPainting(benchmark::State &state)
{
    const auto trials = std::int16_t(state.range(0));
    DiscardingForm form(QString::number(trials));
    CardGrid grid(form);
    grid.toggleSuit(1);
    SeededRandomSource random(1);
    TrialRun run(grid, random, form);
    for (auto _ : state)
        run.run();
    state.SetItemsProcessed(state.iterations() * trials);
}

} // namespace

BENCHMARK(trialsWithoutPainting)->Arg(32767);

BENCHMARK_MAIN();
