#pragma once
// A kept pointer to a service or subscriber that reads null once its scene object or component
// has been destroyed. Plain objects (not scene objects) are kept as given and must remove
// themselves before they go away.
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace Quindle {

template <class T>
class LiveLink {
public:
    LiveLink() = default;
    explicit LiveLink(T* target)
        : target_(target),
          ref_(target),
          isSceneObject_(dynamic_cast<const engine::scene::Object*>(target) != nullptr) {}

    // The target, or null once a scene target was destroyed.
    T* Get() const {
        if (isSceneObject_ && !ref_) return nullptr;
        return target_;
    }
    // The pointer as stored, for identity tests.
    T* Raw() const { return target_; }
    bool IsAlive() const { return Get() != nullptr; }

private:
    T* target_ = nullptr;
    engine::scene::Ref<T> ref_;
    bool isSceneObject_ = false;
};

}  // namespace Quindle
