// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
// Any byte string either converts to a value in −32768 … 32767 that a plain
// reference reading agrees with, or is refused; never a crash, a hang or a value
// out of range.
#include "runtime/textconversion.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// The accepted syntax, read the simplest way: blanks, an optional sign, digits
// (full-width ones first folded to ASCII), blanks.
std::optional<long> referenceReading(const QString &text)
{
    std::u16string s;
    for (QChar c : text) {
        char16_t u = c.unicode();
        if (u >= u'０' && u <= u'９')
            u = char16_t(u'0' + (u - u'０'));
        else if (u == u'－' || u == u'−')
            u = u'-';
        else if (u == u'＋')
            u = u'+';
        s.push_back(c.isSpace() ? u' ' : u);
    }
    const auto first = s.find_first_not_of(u' ');
    if (first == std::u16string::npos)
        return std::nullopt;
    s = s.substr(first, s.find_last_not_of(u' ') - first + 1);

    bool negative = false;
    if (s[0] == u'+' || s[0] == u'-') {
        negative = s[0] == u'-';
        s.erase(0, 1);
    }
    if (s.empty() || s.find_first_not_of(u"0123456789") != std::u16string::npos)
        return std::nullopt;
    s.erase(0, std::min(s.find_first_not_of(u'0'), s.size() - 1));
    if (s.size() > 6)
        return std::nullopt;
    long value = 0;
    for (char16_t d : s)
        value = value * 10 + (d - u'0');
    value = negative ? -value : value;
    if (value < -32768 || value > 32767)
        return std::nullopt;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const velkaro::Int16Conversion conversion = velkaro::parseInt16(text.toStdU16String());
    const std::optional<long> expected = referenceReading(text);

    if (conversion) {
        if (!expected || *expected != conversion.value)
            std::abort();
    } else {
        if (expected)
            std::abort();
        // Every refusal must be explainable to the user.
        if (velkaro::conversionErrorMessage(*conversion.error, text.toStdU16String()).empty())
            std::abort();
    }
    return 0;
}
