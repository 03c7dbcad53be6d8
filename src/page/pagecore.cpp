// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
//
// The core as the page's script drives it: the marks, the trial run and the
// count's conversion, with the window's texts and colours kept here for the
// script to put on screen after each of its calls. Texts cross as UTF-16 in
// this module's memory.
#include "cardgrid/cardgrid.h"
#include "description/announcements.h"
#include "description/cardkeys.h"
#include "description/controltable.h"
#include "experiment/trialrun.h"
#include "runtime/form.h"
#include "runtime/randomsource.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#define VELKARO_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// The page shows a refused count's message box.
extern "C" __attribute__((import_module("page"), import_name("report_error"))) void
pageReportError(const char16_t *message, int length);

namespace velkaro {

namespace {

// The window as the script shows it: what the core last wrote to each control.
class PageForm final : public Form
{
public:
    PageForm()
    {
        m_cards.fill(UnmarkedColour);
        for (std::size_t label = 0; label < m_captions.size(); ++label)
            m_captions[label] = controls::ResultRows[label]->caption;
    }

    void setCardForeground(std::int16_t card, Colour colour) override { m_cards[std::size_t(card)] = colour; }
    void setCaption(ResultLabel label, std::u16string_view text) override
    {
        m_captions[std::size_t(label)].assign(text);
    }
    std::u16string trialCountText() const override { return m_countText; }
    // The script puts the writes on screen after each call, at the display's next frame.
    void repaintNow() override {}
    void reportError(const std::u16string &message) override { pageReportError(message.data(), int(message.size())); }

    Colour card(int card) const { return m_cards[std::size_t(card)]; }
    const std::u16string &caption(ResultLabel label) const { return m_captions[std::size_t(label)]; }
    std::u16string &countText() { return m_countText; }

private:
    std::array<Colour, CardCount> m_cards{};
    // By ResultLabel, as the table captions them before any run.
    std::array<std::u16string, controls::ResultRows.size()> m_captions;
    std::u16string m_countText;
};

struct Page
{
    explicit Page(std::uint32_t seed) : random(seed) {}

    PageForm form;
    CardGrid grid{form};
    SeededRandomSource random;
    TrialRun run{grid, random, form};
    // The last text handed to the script, kept until the next.
    std::u16string text;
};

std::optional<Page> page;

const char16_t *handOver(std::u16string text)
{
    page->text = std::move(text);
    return page->text.c_str();
}

bool isCard(int card)
{
    return card >= 0 && card < CardCount;
}

} // namespace

} // namespace velkaro

using namespace velkaro;

// The seed comes from the browser's own random source.
VELKARO_EXPORT(start) void start(std::uint32_t seed)
{
    page.emplace(seed);
}

VELKARO_EXPORT(toggle_rank) void toggleRank(int rank)
{
    if (rank >= 0 && rank < RankCount)
        page->grid.toggleRank(std::int16_t(rank));
}

VELKARO_EXPORT(toggle_suit) void toggleSuit(int suit)
{
    if (suit >= 0 && suit < SuitCount)
        page->grid.toggleSuit(std::int16_t(suit));
}

VELKARO_EXPORT(toggle_card) void toggleCard(int card)
{
    if (isCard(card))
        page->grid.toggleCard(CardNumber(card));
}

VELKARO_EXPORT(toggle_all) void toggleAll()
{
    page->grid.toggleAll();
}

VELKARO_EXPORT(is_marked) int isMarked(int card)
{
    return isCard(card) && page->grid.isMarked(CardNumber(card));
}

// 0x00BBGGRR, as the window's controls take it.
VELKARO_EXPORT(card_colour) std::uint32_t cardColour(int card)
{
    return isCard(card) ? page->form.card(card).bgr : 0;
}

// The caption of a result label (ResultLabel's order), and its length.
VELKARO_EXPORT(caption) const char16_t *caption(int label)
{
    return page->form.caption(ResultLabel(label)).data();
}

VELKARO_EXPORT(caption_length) int captionLength(int label)
{
    return int(page->form.caption(ResultLabel(label)).size());
}

// Room for the count box's text, which the script writes before a run starts.
VELKARO_EXPORT(count_text) char16_t *countText(int length)
{
    page->form.countText().assign(std::size_t(length > 0 ? length : 0), u'\0');
    return page->form.countText().data();
}

// False, with nothing changed, where the count is refused (the message box then
// comes first) or there is no trial.
VELKARO_EXPORT(start_run) int startRun()
{
    return page->run.start();
}

VELKARO_EXPORT(run_next_trial) int runNextTrial()
{
    return page->run.runNextTrial();
}

// The sentences a screen reader hears, NUL-terminated; text_length() tells the last one's length.
VELKARO_EXPORT(text_length) int textLength()
{
    return int(page->text.size());
}

// The line a row's, column's or all button covers: a suit, a rank, or (both AnyLine) all.
VELKARO_EXPORT(line_announcement) const char16_t *lineAnnouncement(int suit, int rank)
{
    using namespace controls;
    const std::u16string button = suit != AnyLine ? elementText(Suit, Suit.accessibleName, suit)
                                  : rank != AnyLine ? elementText(Number, Number.accessibleName, rank)
                                                    : std::u16string(All.accessibleName);
    return handOver(linesMarksAnnouncement(button, page->grid, suit, rank));
}

VELKARO_EXPORT(card_announcement) const char16_t *cardAnnouncement(int card)
{
    if (!isCard(card))
        return handOver({});
    return handOver(cardMarkAnnouncement(controls::elementText(controls::Card, controls::Card.accessibleName, card),
                                         page->grid.isMarked(CardNumber(card))));
}

VELKARO_EXPORT(results_announcement) const char16_t *resultsAnnouncementText()
{
    const PageForm &form = page->form;
    return handOver(resultsAnnouncement(form.caption(ResultLabel::Trial), form.caption(ResultLabel::Hit),
                                        form.caption(ResultLabel::Probability)));
}

// The card a key names on a row's or column's button, or -1.
VELKARO_EXPORT(card_of_key) int cardOfKey(int suit, int rank, std::uint32_t key)
{
    if (suit >= 0) {
        const std::optional<int> keyRank = rankOfKey(key);
        return keyRank ? cardAt(*keyRank, suit) : -1;
    }
    const std::optional<int> keySuit = suitOfKey(key);
    return keySuit ? cardAt(rank, *keySuit) : -1;
}
