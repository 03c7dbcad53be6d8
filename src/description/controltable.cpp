// SPDX-FileCopyrightText: 2026 The Velkaro developers
// SPDX-License-Identifier: MIT
#include "controltable.h"

namespace velkaro::controls {

std::u16string elementText(const Array &array, std::u16string_view pattern, int i)
{
    // Elements run row by row: Card's i = 25 over 13 columns gives rank 12 and suit 1.
    const std::string_view rank = RankCaptions[i % array.columns];
    const std::u16string_view suit = SuitNames[i / array.columns];
    std::u16string text;
    for (std::size_t k = 0; k < pattern.size(); ++k) {
        // A % without a 1 or 2 after it, at the pattern's end too, is copied as it stands.
        if (pattern[k] == u'%' && k + 1 < pattern.size() && (pattern[k + 1] == u'1' || pattern[k + 1] == u'2')) {
            // Stepping onto the digit here keeps it out of the text.
            if (pattern[++k] == u'1')
                text.append(rank.begin(), rank.end());
            else
                text.append(suit);
        } else {
            text += pattern[k];
        }
    }
    return text;
}

std::string elementName(const Array &array, int i)
{
    return std::string(array.name) + '(' + std::to_string(i) + ')';
}

} // namespace velkaro::controls
