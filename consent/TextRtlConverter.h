#pragma once
// Right-to-left text turned into visual order for a left-to-right label: the characters reversed.
#include <string>

class TextRtlConverter {
public:
    // The input's characters (code points) in reverse order; "ab cd" gives "dc ba".
    static std::string SwitchRTL(const std::string& input);
};
