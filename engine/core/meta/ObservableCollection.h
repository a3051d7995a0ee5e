/*
 * Keeps a vector private and changes it in three steps: check the index, edit the vector, call
 * Notify. Add goes through Insert and Remove through RemoveAt, so one call raises one event.
 * Readers get const access, because an element written directly would change without an event.
 */
#pragma once
// A list that reports every change (add, remove, replace, move, reset) through its CollectionChanged
// event, raised after the change with the items and positions involved.
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/core/meta/Event.h"

namespace engine {

enum class CollectionChangeAction { Add, Remove, Replace, Move, Reset };

// The action decides which side is filled: Add the new one, Remove the old one, Replace and Move
// both, Reset neither. An index of -1 marks a side that is not used.
template <class T>
struct CollectionChangedArgs {
    CollectionChangeAction action;
    std::vector<T> newItems;
    std::vector<T> oldItems;
    int newStartingIndex = -1;
    int oldStartingIndex = -1;
};

template <class T>
class ObservableCollection {
public:
    using ChangedEvent = Event<const ObservableCollection&, const CollectionChangedArgs<T>&>;

    ObservableCollection() = default;
    ObservableCollection(std::initializer_list<T> items) : items_(items) {}

    ChangedEvent CollectionChanged;

    std::size_t Count() const { return items_.size(); }
    bool IsEmpty() const { return items_.empty(); }
    const T& operator[](std::size_t index) const { return items_.at(CheckIndex(index, items_.size())); }
    const std::vector<T>& Items() const { return items_; }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    int IndexOf(const T& item) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item) return static_cast<int>(i);
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    void Add(T item) { Insert(items_.size(), std::move(item)); }

    void Insert(std::size_t index, T item) {
        // The limit is one past the size, so index == size() is accepted and appends; with three
        // items, 0 to 3 are valid.
        CheckIndex(index, items_.size() + 1);
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), item);
        Notify({CollectionChangeAction::Add, {std::move(item)}, {}, static_cast<int>(index), -1});
    }

    // Removes the first equal item; false when there is none.
    bool Remove(const T& item) {
        // The item may be a reference into this list: it is read here, before RemoveAt shifts the
        // elements, and not afterwards.
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(static_cast<std::size_t>(index));
        return true;
    }

    void RemoveAt(std::size_t index) {
        CheckIndex(index, items_.size());
        // Taken out before erase destroys the slot, so that the event can still carry the removed
        // item.
        T old = std::move(items_[index]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        Notify({CollectionChangeAction::Remove, {}, {std::move(old)}, -1, static_cast<int>(index)});
    }

    void Set(std::size_t index, T item) {
        CheckIndex(index, items_.size());
        T old = std::exchange(items_[index], item);
        Notify({CollectionChangeAction::Replace,
                {std::move(item)},
                {std::move(old)},
                static_cast<int>(index),
                static_cast<int>(index)});
    }

    // newIndex counts positions after the removal. Moving 0 to 2 in [a, b, c, d] first leaves [b,
    // c, d], then gives [b, c, a, d]. Equal indexes still raise Move.
    void Move(std::size_t oldIndex, std::size_t newIndex) {
        CheckIndex(oldIndex, items_.size());
        CheckIndex(newIndex, items_.size());
        T item = std::move(items_[oldIndex]);
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(oldIndex));
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(newIndex), item);
        Notify({CollectionChangeAction::Move, {item}, {item}, static_cast<int>(newIndex), static_cast<int>(oldIndex)});
    }

    void Clear() {
        items_.clear();
        // Raised even if the list was already empty. The old items are not passed on, so a
        // listener that needs them must keep its own copy.
        Notify({CollectionChangeAction::Reset, {}, {}, -1, -1});
    }

private:
    static std::size_t CheckIndex(std::size_t index, std::size_t limit) {
        if (index >= limit)
            throw ArgumentOutOfRangeException("index",
                                              "Index was out of range. Must be non-negative and less than "
                                              "the size of the collection.");
        return index;
    }
    void Notify(const CollectionChangedArgs<T>& args) { CollectionChanged.Raise(*this, args); }

    std::vector<T> items_;
};

}  // namespace engine
