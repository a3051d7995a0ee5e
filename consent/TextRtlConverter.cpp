#include "consent/TextRtlConverter.h"

#include <algorithm>

#include "engine/core/text/Utf.h"

std::string TextRtlConverter::SwitchRTL(const std::string& input) {
    // Reversing every word, then the whole text, then every word again is a reversal of the characters.
    std::u32string text = engine::Utf8ToCodePoints(input);
    std::reverse(text.begin(), text.end());
    return engine::CodePointsToUtf8(text);
}
