#pragma once
// Maps objects and components of an original subtree to their clones while Instantiate copies
// it. A component's RemapReferences calls Remap on each field that may point into the subtree;
// fields pointing elsewhere are left as they are.
#include <unordered_map>
#include <vector>

#include "engine/scene/Object.h"

namespace engine::scene {

// Declared here, not included: Ref.h needs a complete Remapper for the registry's Ref fields.
template <class T>
class Ref;

class Remapper {
public:
    void Add(const Object* original, Object* clone) { map_[original] = clone; }
    void Reserve(size_t count) { map_.reserve(count); }
    // The clone of `original`, or nullptr when it lies outside the cloned subtree.
    Object* Counterpart(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }

    template <class T>
    void Remap(Ref<T>& ref) const {
        const auto& h = ref.HandleBlock();
        if (!h || !h->object) return;
        if (Object* c = Counterpart(h->object)) ref = Ref<T>(dynamic_cast<T*>(c));
    }
    template <class T>
    void Remap(T*& ptr) const {
        if (!ptr) return;
        const Object* o;
        if constexpr (std::is_base_of_v<Object, T>)
            o = ptr;
        else
            o = dynamic_cast<const Object*>(ptr);
        if (Object* c = Counterpart(o)) ptr = dynamic_cast<T*>(c);
    }
    template <class T>
    void Remap(std::vector<T>& list) const {
        for (auto& item : list) Remap(item);
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine::scene

#include "engine/scene/Ref.h"
