// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "textconversion.h"

#include "form.h"

#include <algorithm>
#include <limits>

namespace velkaro {

namespace {

constexpr int NoDigit = -1;

int digitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'０' && c <= u'９')
        return c - u'０';
    return NoDigit;
}

bool isMinus(char16_t c) { return c == u'-' || c == u'－' || c == u'−'; }
bool isPlus(char16_t c) { return c == u'+' || c == u'＋'; }
bool isDecimalPoint(char16_t c) { return c == u'.' || c == u'．'; }

// Unicode's spaces and separators, and the controls that lay text out (tab,
// the line breaks): what may stand around a number typed or pasted.
bool isBlank(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680
        || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F
        || c == 0x3000;
}

struct Range
{
    char16_t first, last;
};

// What shows nothing of its own, or nothing at all: controls, format characters
// (the invisible ones, bidirectional overrides among them), surrogates (half of
// a character), private use and the noncharacters.
constexpr Range Unprintable[] = {
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C},
    {0x06DD, 0x06DD}, {0x070F, 0x070F}, {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x180E, 0x180E},
    {0x200B, 0x200F}, {0x202A, 0x202E}, {0x2060, 0x2064}, {0x2066, 0x206F}, {0xD800, 0xF8FF},
    {0xFDD0, 0xFDEF}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0xFFFE, 0xFFFF},
};

bool isPrintable(char16_t c)
{
    return std::none_of(std::begin(Unprintable), std::end(Unprintable),
                        [c](Range range) { return c >= range.first && c <= range.last; });
}

std::u16string_view trimmed(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Long or unprintable input is shown shortened and with visible stand-ins, so the
// message stays one readable line whatever was pasted.
std::u16string excerpt(std::u16string_view text)
{
    constexpr std::size_t MaxShown = 24;
    std::u16string shown;
    for (const char16_t c : text.substr(0, MaxShown))
        shown += isPrintable(c) ? c : u'\uFFFD';
    if (text.size() > MaxShown)
        shown += u'…';
    return shown;
}

} // namespace

Int16Conversion parseInt16(std::u16string_view text)
{
    // Blanks of any width around the number, and the line break a paste may bring.
    text = trimmed(text);
    if (text.empty())
        return {0, ConversionError::Empty};

    const bool negative = isMinus(text.front());
    if (negative || isPlus(text.front()))
        text.remove_prefix(1);

    // The magnitude saturates just past the range, so any number of digits is safe.
    constexpr int Saturated = std::numeric_limits<std::int16_t>::max() + 2;
    int magnitude = 0;
    std::size_t i = 0;
    for (; i < text.size() && digitValue(text[i]) != NoDigit; ++i)
        magnitude = std::min(magnitude * 10 + digitValue(text[i]), Saturated);
    const std::size_t digitCount = i;
    if (digitCount == 0)
        return {0, ConversionError::NotANumber};

    if (i < text.size() && isDecimalPoint(text[i])) {
        for (++i; i < text.size() && digitValue(text[i]) != NoDigit; ++i) {}
        return {0, i == text.size() ? ConversionError::Fraction : ConversionError::NotANumber};
    }
    if (i < text.size())
        return {0, ConversionError::NotANumber};

    const int value = negative ? -magnitude : magnitude;
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        return {0, ConversionError::OutOfRange};
    return {std::int16_t(value), std::nullopt};
}

std::u16string conversionErrorMessage(ConversionError error, std::u16string_view text)
{
    const std::u16string_view accepted = u"−32768 から 32767 までの整数を入力してください。";
    std::u16string message;
    switch (error) {
    case ConversionError::Empty:
        message = u"試行回数が入力されていません。";
        break;
    case ConversionError::NotANumber:
        message = u"試行回数「" + excerpt(text) + u"」は整数として読めません。符号と数字だけで、";
        break;
    case ConversionError::Fraction:
        message = u"試行回数「" + excerpt(text) + u"」は整数ではありません。";
        break;
    case ConversionError::OutOfRange:
        message = u"試行回数「" + excerpt(text) + u"」は範囲外です。";
        break;
    }
    return message.append(accepted);
}

std::optional<std::int16_t> textToInt16(std::u16string_view text, Form &form)
{
    const Int16Conversion conversion = parseInt16(text);
    if (!conversion) {
        form.reportError(conversionErrorMessage(*conversion.error, text));
        return std::nullopt;
    }
    return conversion.value;
}

} // namespace velkaro
