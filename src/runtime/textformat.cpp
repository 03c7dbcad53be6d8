#include "textformat.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace velkaro {

ShortText::ShortText(std::string_view latin1)
    : m_size(qsizetype(std::min(latin1.size(), m_chars.size())))
{
    std::copy_n(latin1.begin(), m_size, m_chars.begin());
}

ShortText formatInt16(std::int16_t value)
{
    char buffer[8];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
    return ShortText(std::string_view(buffer, result.ptr));
}

ShortText formatProbability(float value)
{
    char buffer[16];
    const auto result = std::to_chars(std::begin(buffer), std::end(buffer), double(value),
                                      std::chars_format::fixed, 3);
    return ShortText(std::string_view(buffer, result.ptr));
}

} // namespace velkaro
