#pragma once
// Lists used as queues and stacks, linked lists and hash sets, and ArrayHelper's grow/shrink of
// an array held by reference. "Missing" collections are passed as null pointers.
#include <iterator>
#include <list>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "util/Debug/CustomDebug.h"

struct ListExtensions {
    template <class T>
    static void Enqueue(std::vector<T>& list, const T& item) {
        list.push_back(item);
    }
    // The list must not be empty.
    template <class T>
    static T Dequeue(std::vector<T>& list) {
        RequireNotEmpty(list, "Dequeue");
        T item = std::move(list.front());
        list.erase(list.begin());
        return item;
    }
    template <class T>
    static const T& Peek(const std::vector<T>& list) {
        RequireNotEmpty(list, "Peek");
        return list.front();
    }
    // The default for a missing or empty list.
    template <class T>
    static T First(const std::vector<T>* list) {
        return list && !list->empty() ? list->front() : T{};
    }
    template <class T>
    static T First(const std::vector<T>& list) {
        return First(&list);
    }
    template <class T>
    static T Last(const std::vector<T>* list) {
        return list && !list->empty() ? list->back() : T{};
    }
    template <class T>
    static T Last(const std::vector<T>& list) {
        return Last(&list);
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return !list || list->empty();
    }
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>& list) {
        return list.empty();
    }

private:
    template <class T>
    static void RequireNotEmpty(const std::vector<T>& list, const char* operation) {
        if (list.empty())
            throw engine::ArgumentOutOfRangeException("index", std::string(operation) + " on an empty list.");
    }
};

struct LinkedListExtensions {
    template <class T, class Sequence>
    static void AddRangeAsLast(std::list<T>& list, const Sequence& sequence) {
        for (const auto& e : sequence) list.push_back(e);
    }
    template <class T>
    static bool IsNullOrEmpty(const std::list<T>* list) {
        return !list || list->empty();
    }
};

// Works on any set type with insert / contains / size and a stable enumeration order.
struct HashSetExtensions {
    template <class Set>
    static bool AddIfNotContains(Set& set, const typename Set::value_type& item) {
        return set.insert(item).second;
    }
    template <class Set, class Sequence>
    static void AddRange(Set& set, const Sequence& sequence) {
        for (const auto& e : sequence) set.insert(e);
    }
    template <class Set, class Sequence>
    static void AddRangeIfNotContains(Set& set, const Sequence& sequence) {
        AddRange(set, sequence);
    }
    template <class Set>
    static bool IsNullOrEmpty(const Set* set) {
        return !set || set->empty();
    }
    // The element after `index` steps of the set's own order; the default when out of range.
    template <class Set>
    static typename Set::value_type ItemAtIndexLinear(const Set* set, int index) {
        if (!set || set->empty() || index < 0 || index >= static_cast<int>(set->size())) return {};
        return *std::next(set->begin(), index);
    }
};

namespace Modules::General::HelperClasses {

// A hash set under the kit's own name; it adds nothing.
template <class T>
using HashSet_Flash = std::unordered_set<T>;

struct ArrayHelper {
    // Appends by replacing the array with a copy one longer; returns the element.
    template <class T>
    static T AddArrayElement(std::vector<T>& array, const T& element) {
        std::vector<T> grown;
        grown.reserve(array.size() + 1);
        grown.insert(grown.end(), array.begin(), array.end());
        grown.push_back(element);
        array = std::move(grown);
        return element;
    }
    template <class T>
    static T AddArrayElement(std::vector<T>& array) {
        return AddArrayElement(array, T{});
    }
    // An index outside the array leaves it as it is.
    template <class T>
    static void DeleteArrayElement(std::vector<T>& array, int index) {
        if (index < 0 || index >= static_cast<int>(array.size())) {
            CustomDebug::LogError("invalid index in DeleteArrayElement: " + std::to_string(index));
            return;
        }
        std::vector<T> shrunk;
        shrunk.reserve(array.size() - 1);
        for (size_t i = 0; i < array.size(); ++i)
            if (static_cast<int>(i) != index) shrunk.push_back(array[i]);
        array = std::move(shrunk);
    }
};

}  // namespace Modules::General::HelperClasses
