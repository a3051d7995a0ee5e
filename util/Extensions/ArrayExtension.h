#pragma once
// Small operations on lists (std::vector stands for both lists and arrays): exclusive adds,
// comparisons, filling, random picks and shuffles. Random picks use the engine's integer range
// draw (maximum excluded) unless a factory is given; an empty list gives the element default.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/math/Guid.h"
#include "engine/core/math/Random.h"
#include "util/Extensions/Missing.h"

struct ArrayExtension {
    // factory(min, maxExclusive) -> an index.
    using RandomFactory = std::function<int(int, int)>;

    template <class T>
    static bool AddExclusive(std::vector<T>& list, const T& element) {
        if (Contains(list, element)) return false;
        list.push_back(element);
        return true;
    }

    template <class T>
    static void AddRangeExclusive(std::vector<T>& list, const std::vector<T>& elements) {
        for (const T& e : elements) AddExclusive(list, e);
    }

    // The index is clamped to [0, count].
    template <class T>
    static bool InsertExclusive(std::vector<T>& list, int index, const T& element) {
        if (Contains(list, element)) return false;
        const int at = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + at, element);
        return true;
    }

    // False for a missing array or a missing value.
    template <class T>
    static bool ArrayContains(const std::vector<T>* array, const T& value) {
        if (!array || ExtensionDetail::IsMissing(value)) return false;
        return Contains(*array, value);
    }

    // Indices whose element in the first list is missing are not compared.
    template <class T>
    static bool ArrayEqual(const std::vector<T>* list1, const std::vector<T>* list2) {
        if (!list1 || !list2 || list1->size() != list2->size()) return false;
        for (size_t i = 0; i < list1->size(); ++i)
            if (!ExtensionDetail::IsMissing((*list1)[i]) && !((*list1)[i] == (*list2)[i])) return false;
        return true;
    }

    // list1's elements not in list2, then list2's elements not in list1.
    template <class T>
    static std::vector<T> Diff(const std::vector<T>& list1, const std::vector<T>& list2) {
        std::vector<T> out;
        for (const T& e : list1)
            if (!Contains(list2, e)) out.push_back(e);
        for (const T& e : list2)
            if (!Contains(list1, e)) out.push_back(e);
        return out;
    }

    // Keeps the array when its length fits; otherwise replaces it by defaults (nothing copied).
    template <class T>
    static std::vector<T>& EnsureLength(std::vector<T>& array, int desiredLength, bool atLeast = false) {
        const int length = static_cast<int>(array.size());
        if (length == desiredLength || (atLeast && length >= desiredLength)) return array;
        array = std::vector<T>(static_cast<size_t>(std::max(desiredLength, 0)));
        return array;
    }

    template <class T>
    static std::vector<T>& FillWith(std::vector<T>& array, const T& value) {
        std::fill(array.begin(), array.end(), value);
        return array;
    }
    template <class T, class F>
    requires std::is_invocable_r_v<T, F>
    static std::vector<T>& FillWith(std::vector<T>& array, F&& factory) {
        for (T& slot : array) slot = factory();
        return array;
    }
    template <class T, class F>
    requires std::is_invocable_r_v<T, F, int>
    static std::vector<T>& FillWith(std::vector<T>& array, F&& factory) {
        for (size_t i = 0; i < array.size(); ++i) array[i] = factory(static_cast<int>(i));
        return array;
    }
    // Two dimensions ([i][j], rectangular): the second dimension in the outer loop, the first inside.
    template <class T>
    static std::vector<std::vector<T>>& FillWith(std::vector<std::vector<T>>& array, const T& value) {
        return FillWith2D(array, [&](int, int) { return value; });
    }
    template <class T, class F>
    requires std::is_invocable_r_v<T, F>
    static std::vector<std::vector<T>>& FillWith(std::vector<std::vector<T>>& array, F&& factory) {
        return FillWith2D(array, [&](int, int) { return factory(); });
    }
    template <class T, class F>
    requires std::is_invocable_r_v<T, F, int, int>
    static std::vector<std::vector<T>>& FillWith(std::vector<std::vector<T>>& array, F&& factory) {
        return FillWith2D(array, factory);
    }

    // Clears the list, then appends count elements.
    template <class T>
    static std::vector<T>& InitWith(std::vector<T>& list, const T& value, int count) {
        list.assign(static_cast<size_t>(std::max(count, 0)), value);
        return list;
    }
    template <class T, class F>
    requires std::is_invocable_r_v<T, F>
    static std::vector<T>& InitWith(std::vector<T>& list, F&& factory, int count) {
        list.clear();
        for (int i = 0; i < count; ++i) list.push_back(factory());
        return list;
    }
    template <class T, class F>
    requires std::is_invocable_r_v<T, F, int>
    static std::vector<T>& InitWith(std::vector<T>& list, F&& factory, int count) {
        list.clear();
        for (int i = 0; i < count; ++i) list.push_back(factory(i));
        return list;
    }

    template <class T>
    static T FirstObject(const std::vector<T>& list) {
        return list.empty() ? T{} : list.front();
    }
    template <class T>
    static T LastObject(const std::vector<T>& list) {
        return list.empty() ? T{} : list.back();
    }

    // Visits in order until `stop` answers true; nothing without a predicate.
    template <class Sequence, class Stop>
    static void ForEach(const Sequence& sequence, const Stop& stop) {
        if constexpr (requires { static_cast<bool>(stop); })
            if (!static_cast<bool>(stop)) return;
        for (const auto& e : sequence)
            if (stop(e)) return;
    }

    template <class T>
    static T RandomObject(const std::vector<T>& list, const RandomFactory& factory = {}) {
        if (list.empty()) return T{};
        const int index = Draw(factory, 0, static_cast<int>(list.size()));
        if (index < 0 || index >= static_cast<int>(list.size())) {
            engine::Log::Error("RandomObject: the random factory gave index " + std::to_string(index) +
                               " for a list of " + std::to_string(list.size()));
            return T{};
        }
        return list[static_cast<size_t>(index)];
    }

    // n elements from distinct positions (n clamped to [1, count]), ordered by fresh random GUIDs.
    template <class T>
    static std::vector<T> RandomObjects(const std::vector<T>& sequence, int n) {
        if (sequence.empty()) return {};
        std::vector<std::pair<engine::Guid, size_t>> keyed;
        keyed.reserve(sequence.size());
        for (size_t i = 0; i < sequence.size(); ++i) keyed.emplace_back(engine::Guid::NewGuid(), i);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        const int take = std::clamp(n, 1, static_cast<int>(sequence.size()));
        std::vector<T> out;
        out.reserve(static_cast<size_t>(take));
        for (int i = 0; i < take; ++i) out.push_back(sequence[keyed[static_cast<size_t>(i)].second]);
        return out;
    }

    // A copy without the element at index; the same array for an index outside it.
    template <class T>
    static std::vector<T> RemoveAt(const std::vector<T>& array, int index) {
        if (index < 0 || index >= static_cast<int>(array.size())) return array;
        std::vector<T> out(array);
        out.erase(out.begin() + index);
        return out;
    }

    // From the end: for n = count .. 2, swap n - 1 with factory(0, n).
    template <class T>
    static void Shuffle(std::vector<T>& list, const RandomFactory& factory = {}) {
        for (int n = static_cast<int>(list.size()); n >= 2; --n) {
            const int k = Draw(factory, 0, n);
            if (k < 0 || k >= n) {
                engine::Log::Error("Shuffle: the random factory gave index " + std::to_string(k) + " outside [0, " +
                                   std::to_string(n) + ")");
                continue;
            }
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n - 1)]);
        }
    }

private:
    template <class T>
    static bool Contains(const std::vector<T>& list, const T& element) {
        return std::find(list.begin(), list.end(), element) != list.end();
    }
    static int Draw(const RandomFactory& factory, int min, int maxExclusive) {
        return factory ? factory(min, maxExclusive) : engine::Random::Range(min, maxExclusive);
    }
    template <class T, class F>
    static std::vector<std::vector<T>>& FillWith2D(std::vector<std::vector<T>>& array, const F& factory) {
        const size_t second = array.empty() ? 0 : array.front().size();
        for (size_t j = 0; j < second; ++j)
            for (size_t i = 0; i < array.size(); ++i)
                if (j < array[i].size()) array[i][j] = factory(static_cast<int>(i), static_cast<int>(j));
        return array;
    }
};
