/*
 * Turns amounts into text, either in full or as a lead number with a suffix picked by its power of
 * 1000.
 */
#include "screens/Gui/MoneyFormat.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/text/NumberFormat.h"

namespace Vexo::Gui {

// The index is the power of 1000, so order matters: 1 is "K", 5 is "aa".
const std::array<std::string_view, 30> MoneyFormat::GroupPostfixes = {
    "",   "K",  "M",  "B",  "T",  "aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj",
    "ll", "mm", "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz"};

std::string MoneyFormat::GetString(int amount) {
    return std::to_string(amount);
}

std::string MoneyFormat::GetAdditionString(int amount) {
    return "+" + std::to_string(amount);
}

std::string MoneyFormat::ToAbbreviatedString(int64_t number, int startDigits) {
    // At least 4, so numbers below 1000, negative ones included, always stay plain.
    startDigits = std::max(startDigits, 4);
    int power = 0;
    int64_t lead = number;
    if (number >= 1000) {
        int64_t x = number;
        while (true) {
            lead = x / 1000;
            ++power;
            if (x <= 999999) break;
            x = lead;
        }
    }
    int digits = 1;
    for (int64_t v = lead; v >= 10; v /= 10) ++digits;
    // digits + 3 * power is the length of the whole number. With startDigits 6, 12345 has 2 + 3 =
    // 5 digits and stays plain, while 123456 has 6 and is shortened.
    if (digits + 3 * power < startDigits) return std::to_string(number);
    // A 64-bit number reaches power 6 at most, well inside the table.
    const std::string suffix(GroupPostfixes[static_cast<size_t>(power)]);
    const engine::NumberCulture culture = engine::NumberCulture::Display();
    // The small subtraction pulls exact halves down: 1250 becomes 1.249 and shows as "1.2K".
    const float x = static_cast<float>(number) / std::pow(1000.f, static_cast<float>(power)) - 0.001f;
    if (x > 0.f) return engine::FormatNumber(x, "#.#", culture) + suffix;
    return engine::FormatNumber(lead, "0", culture) + suffix;
}

}  // namespace Vexo::Gui
