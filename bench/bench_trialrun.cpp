// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// The program's own work per trial, with a form that paints nothing.
#include "cardgrid/cardgrid.h"
#include "experiment/trialrun.h"
#include "runtime/form.h"
#include "runtime/randomsource.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace velkaro;

namespace {

class DiscardingForm final : public Form
{
public:
    explicit DiscardingForm(std::u16string text) : m_text(std::move(text)) {}

    void setCardForeground(std::int16_t card, Colour colour) override
    {
        benchmark::DoNotOptimize(card);
        benchmark::DoNotOptimize(colour);
    }
    void setCaption(ResultLabel, std::u16string_view text) override { benchmark::DoNotOptimize(text.data()); }
    std::u16string trialCountText() const override { return m_text; }
    void repaintNow() override { benchmark::ClobberMemory(); }
    void reportError(const std::u16string &) override {}

private:
    std::u16string m_text;
};

void trialsWithoutPainting(benchmark::State &state)
{
    const auto trials = std::int16_t(state.range(0));
    const std::string digits = std::to_string(trials);
    DiscardingForm form(std::u16string(digits.begin(), digits.end()));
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
