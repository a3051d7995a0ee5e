#pragma once
// Arabic text prepared for a label that draws left to right and does not shape: every letter takes its
// contextual presentation form (isolated, initial, medial, final; lam-alef as one ligature) and the text
// is put in right-to-left visual order, runs of Latin letters and digits keeping their own order.
#include <string>

struct ArabicShapingOptions {
    // Keep the diacritics (harakat); they are dropped otherwise.
    bool showTashkeel = false;
    // Western digits become Arabic-Indic digits.
    bool useHinduNumbers = true;
    // Each line is reversed on its own and the lines keep their order; otherwise the whole text is one run.
    bool multiLine = false;
};

class ArabicShaping {
public:
    static std::string Shape(const std::string& text, const ArabicShapingOptions& options = {});
};
