/*
 * Manages the trigger module's collider slots: the count is set first, and reading or filling a
 * slot outside it throws instead of growing the list.
 */
#include "engine/render/ParticleModules.h"

#include "engine/core/base/Exceptions.h"
#include "engine/scene/Component.h"

namespace engine::render {

void TriggerModule::SetColliderSlotCount(int count) {
    // A negative count gives no slots. Going from 3 to 2 drops the collider in slot 2.
    slots_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

void TriggerModule::SetCollider(int index, scene::Component* collider) {
    if (index < 0 || index >= ColliderSlotCount())
        throw ArgumentOutOfRangeException("index", "The trigger module has no collider slot at this index.");
    slots_[static_cast<size_t>(index)] = Ref<scene::Component>(collider);
}

scene::Component* TriggerModule::GetCollider(int index) const {
    if (index < 0 || index >= ColliderSlotCount())
        throw ArgumentOutOfRangeException("index", "The trigger module has no collider slot at this index.");
    return slots_[static_cast<size_t>(index)].Get();
}

}  // namespace engine::render
