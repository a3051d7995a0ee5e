#pragma once
// Money as text: plain decimal, with a "+" for gains, and a short form with a suffix per power of
// 1000 ("1.2K", "15M", then "aa" to "zz" without "kk") once a number has `startDigits` digits.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Vexo::Gui {

class MoneyFormat {
public:
    static const std::array<std::string_view, 30> GroupPostfixes;

    static std::string GetString(int amount);
    static std::string GetAdditionString(int amount);
    // The decimal separator is the display culture's (invariant unless the device set one).
    static std::string ToAbbreviatedString(int64_t number, int startDigits);
};

}  // namespace Vexo::Gui
