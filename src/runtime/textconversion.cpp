// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "textconversion.h"

#include "form.h"

#include <limits>

namespace velkaro {

namespace {

constexpr int NoDigit = -1;

int digitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'０' && u <= u'９')
        return u - u'０';
    return NoDigit;
}

bool isMinus(QChar c) { return c == u'-' || c == u'－' || c == u'−'; }
bool isPlus(QChar c) { return c == u'+' || c == u'＋'; }
bool isDecimalPoint(QChar c) { return c == u'.' || c == u'．'; }

// Long or unprintable input is shown shortened and with visible stand-ins, so the
// message stays one readable line whatever was pasted.
QString excerpt(QStringView text)
{
    constexpr qsizetype MaxShown = 24;
    QString shown;
    for (const QChar c : text.left(MaxShown))
        shown += c.isPrint() && !c.isSurrogate() ? c : QChar(QChar::ReplacementCharacter);
    if (text.size() > MaxShown)
        shown += u'…';
    return shown;
}

} // namespace

Int16Conversion parseInt16(QStringView text)
{
    // Blanks of any width around the number, and the line break a paste may bring.
    text = text.trimmed();
    if (text.isEmpty())
        return {0, ConversionError::Empty};

    const bool negative = isMinus(text.front());
    if (negative || isPlus(text.front()))
        text = text.mid(1);

    // The magnitude saturates just past the range, so any number of digits is safe.
    constexpr int Saturated = std::numeric_limits<std::int16_t>::max() + 2;
    int magnitude = 0;
    qsizetype i = 0;
    for (; i < text.size() && digitValue(text[i]) != NoDigit; ++i)
        magnitude = std::min(magnitude * 10 + digitValue(text[i]), Saturated);
    const qsizetype digitCount = i;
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

QString conversionErrorMessage(ConversionError error, QStringView text)
{
    const QString accepted = QStringLiteral(u"−32768 から 32767 までの整数を入力してください。");
    switch (error) {
    case ConversionError::Empty:
        return QStringLiteral(u"試行回数が入力されていません。") + accepted;
    case ConversionError::NotANumber:
        return QStringLiteral(u"試行回数「%1」は整数として読めません。符号と数字だけで、").arg(excerpt(text)) + accepted;
    case ConversionError::Fraction:
        return QStringLiteral(u"試行回数「%1」は整数ではありません。").arg(excerpt(text)) + accepted;
    case ConversionError::OutOfRange:
        return QStringLiteral(u"試行回数「%1」は範囲外です。").arg(excerpt(text)) + accepted;
    }
    Q_UNREACHABLE();
}

std::optional<std::int16_t> textToInt16(QStringView text, Form &form)
{
    const Int16Conversion conversion = parseInt16(text);
    if (!conversion) {
        form.reportError(conversionErrorMessage(*conversion.error, text));
        return std::nullopt;
    }
    return conversion.value;
}

} // namespace velkaro
