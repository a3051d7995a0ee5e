#pragma once
// Shows or hides what a weak reference names, a scene object or a component's object; a reference
// that reads null changes nothing.
#include <type_traits>

#include "engine/scene/SceneObject.h"

namespace Modules::UiKit {

template <class T>
void SetObjectActive(const engine::Ref<T>& ref, bool active) {
    if (auto* target = ref.Get()) {
        if constexpr (std::is_same_v<T, engine::scene::SceneObject>)
            target->SetActive(active);
        else
            target->GetSceneObject().SetActive(active);
    }
}

}  // namespace Modules::UiKit
