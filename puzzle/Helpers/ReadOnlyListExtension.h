/*
 * Both helpers walk the list from its start and leave it unchanged.
 */
#pragma once
// Contains and Where over any read-only list shape, in list order.
#include <algorithm>
#include <vector>

namespace Vexo::HelperClasses {

class ReadOnlyListExtension {
public:
    template <class List, class T>
    static bool Contains(const List& list, const T& item) {
        // Stops at the first equal element; an empty list gives false.
        return std::any_of(std::begin(list), std::end(list), [&](const auto& element) { return item == element; });
    }
    template <class List, class Predicate>
    static auto Where(const List& list, Predicate predicate) {
        // Decay strips the reference and const from the element type, so the result holds its own
        // copies.
        std::vector<std::decay_t<decltype(*std::begin(list))>> out;
        for (const auto& element : list)
            if (predicate(element)) out.push_back(element);
        return out;
    }
};

}  // namespace Vexo::HelperClasses
