// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include "cardgrid/cards.h"
#include "runtime/form.h"

#include <QList>
#include <QString>

#include <array>
#include <variant>

namespace velkaro::test {

// A stand-in for the window: keeps what each control shows and the order of
// every write, repaint and error report.
class RecordingForm final : public Form
{
public:
    struct CardWrite
    {
        CardNumber card;
        Colour colour;
    };
    struct CaptionWrite
    {
        ResultLabel label;
        QString text;
    };
    struct Repaint
    {};
    struct ErrorReport
    {
        QString message;
    };
    using Event = std::variant<CardWrite, CaptionWrite, Repaint, ErrorReport>;

    void setCardForeground(std::int16_t card, Colour colour) override
    {
        cardColours.at(card) = colour;
        events.append(CardWrite{card, colour});
    }
    void setCaption(ResultLabel label, std::u16string_view text) override
    {
        const QString shown = QStringView(text.data(), qsizetype(text.size())).toString();
        captions.at(std::size_t(label)) = shown;
        events.append(CaptionWrite{label, shown});
    }
    std::u16string trialCountText() const override { return text1.toStdU16String(); }
    void repaintNow() override { events.append(Repaint{}); }
    void reportError(const std::u16string &message) override
    {
        events.append(ErrorReport{QString::fromStdU16String(message)});
    }

    const QString &caption(ResultLabel label) const { return captions.at(std::size_t(label)); }

    template<typename T>
    qsizetype count() const
    {
        return std::count_if(events.cbegin(), events.cend(),
                             [](const Event &e) { return std::holds_alternative<T>(e); });
    }

    // As a new window shows it.
    std::array<Colour, CardCount> cardColours = filled(UnmarkedColour);
    std::array<QString, 3> captions = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0.000")};
    QString text1 = QStringLiteral("100");
    QList<Event> events;

private:
    static std::array<Colour, CardCount> filled(Colour colour)
    {
        std::array<Colour, CardCount> colours;
        colours.fill(colour);
        return colours;
    }
};

} // namespace velkaro::test
