/*
 * Owns the children and closes gaps lazily: Take leaves a null entry and counts it in holes_, and
 * Compact squeezes such entries out before a read by position. Each child carries its raw index in
 * slot_, which lets Find skip the search.
 */
#include "engine/scene/ChildList.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace engine::scene {

ChildList::ChildList() = default;
ChildList::~ChildList() = default;

void ChildList::push_back(Ptr child) {
    child->slot_ = items_.size();
    items_.push_back(std::move(child));
}

// Gaps are closed first so that index counts children, not empty entries; an index past the end
// appends. Later children shift by one, so their slots are renumbered.
void ChildList::insert(std::size_t index, Ptr child) {
    Compacted();
    index = std::min(index, items_.size());
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    for (std::size_t i = index; i < items_.size(); ++i) items_[i]->slot_ = i;
}

std::size_t ChildList::Find(const SceneObject& child) const {
    // The slot is only a hint: a child that was taken out keeps its old one, so the entry must
    // still point at this child.
    if (child.slot_ < items_.size() && items_[child.slot_].get() == &child) return child.slot_;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == &child) return i;
    return items_.size();
}

ChildList::Ptr ChildList::Take(const SceneObject& child) {
    const std::size_t at = Find(child);
    if (at == items_.size()) return nullptr;
    Ptr owned = std::move(items_[at]);
    if (at + 1 == items_.size()) {
        items_.pop_back();
    } else {
        ++holes_;
    }
    return owned;
}

std::size_t ChildList::IndexOf(const SceneObject& child) const {
    Compacted();
    return Find(child);
}

void ChildList::clear() {
    // Emptied before the children go, so none of them sees a half-cleared list.
    Items dying = std::move(items_);
    items_.clear();
    holes_ = 0;
    dying.clear();
}

// Stable, so order survives: [A, null, C] moves C from 2 to 1, sets its slot to 1 and leaves size
// 2.
void ChildList::Compact() const {
    std::size_t to = 0;
    for (std::size_t from = 0; from < items_.size(); ++from) {
        if (!items_[from]) continue;
        if (to != from) items_[to] = std::move(items_[from]);
        items_[to]->slot_ = to;
        ++to;
    }
    items_.resize(to);
    holes_ = 0;
}

}  // namespace engine::scene
