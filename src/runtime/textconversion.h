// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velkaro {

class Form;

enum class ConversionError { Empty, NotANumber, Fraction, OutOfRange };

struct Int16Conversion
{
    std::int16_t value = 0;
    std::optional<ConversionError> error;

    explicit operator bool() const { return !error; }
};

// Reads an optional sign and decimal digits, half- or full-width, with blanks
// around them. A fraction is refused rather than rounded: nobody means 2.5 trials.
Int16Conversion parseInt16(std::u16string_view text);

// The message a user sees for a refused text: what was wrong, what it got and
// what it accepts.
std::u16string conversionErrorMessage(ConversionError error, std::u16string_view text);

// The run time's conversion service: a refused text is reported through the form
// and yields nothing, so the caller stops there.
std::optional<std::int16_t> textToInt16(std::u16string_view text, Form &form);

} // namespace velkaro
