#pragma once
// The ordered children of an object (or the roots of a scene). Taking one out leaves a gap that is
// closed the next time the list is read, so destroying many siblings in a row costs each a constant
// time instead of shifting the whole list every time. Reads see a list without gaps, in order.
#include <cstddef>
#include <memory>
#include <vector>

namespace engine::scene {

class SceneObject;

class ChildList {
public:
    using Ptr = std::unique_ptr<SceneObject>;
    using Items = std::vector<Ptr>;

    ChildList();
    ~ChildList();
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;

    std::size_t size() const { return items_.size() - holes_; }
    bool empty() const { return size() == 0; }
    Items::const_iterator begin() const { return Compacted().begin(); }
    Items::const_iterator end() const { return Compacted().end(); }
    const Ptr& operator[](std::size_t index) const { return Compacted()[index]; }
    const Ptr& back() const { return Compacted().back(); }

    void push_back(Ptr child);
    void insert(std::size_t index, Ptr child);
    // Takes the child out; null when it is not in the list.
    Ptr Take(const SceneObject& child);
    // The child's position, size() when it is not in the list.
    std::size_t IndexOf(const SceneObject& child) const;
    void clear();

private:
    const Items& Compacted() const {
        if (holes_ != 0) Compact();
        return items_;
    }
    void Compact() const;
    std::size_t Find(const SceneObject& child) const;

    // Mutable: closing the gaps is not a change anybody can see.
    mutable Items items_;
    mutable std::size_t holes_ = 0;
};

}  // namespace engine::scene
