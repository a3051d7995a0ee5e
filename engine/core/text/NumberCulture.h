#pragma once
// The symbols numbers are written and read with. Everything stored or parsed uses Invariant();
// Display() is the hook for the device's decimal separator in text shown to the player.
#include <string>

namespace engine {

struct NumberCulture {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::string negativeSign = "-";

    static const NumberCulture& Invariant();
    // A copy of the current display culture (invariant until SetDisplay is called).
    static NumberCulture Display();
    static void SetDisplay(NumberCulture culture);
    static void ResetDisplay();
};

}  // namespace engine
