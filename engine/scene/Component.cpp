/*
 * Gives a component its link to its object and to the current Runtime. Enabling, disabling and
 * routine calls are forwarded to the runtime, which does the actual work; the component holds only
 * flags, and copying goes through a recorded function.
 */
#include "engine/scene/Component.h"

#include "engine/core/base/Exceptions.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"

namespace engine::scene {

Component::Component(const Component& other) : Object(other), cloneFn_(other.cloneFn_), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

const std::string& Component::Name() const {
    return object_->Name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    Runtime* rt = Runtime::TryCurrent();
    // Before the component has woken, or once its teardown has begun, only the flag changes and no
    // callback is triggered from here.
    if (!object_ || !rt || tearing_ || !woken_) return;
    if (enabled) {
        if (!live_ && Runtime::IsWakeable(*object_)) rt->MakeLive(*this);
    } else {
        rt->MakeNotLive(*this);
    }
}

bool Component::IsDestroying() const {
    return destroying_ || tearing_ || (object_ && object_->IsDestroying());
}

// Without a recorded copy function this throws; Instantiator::CopyTree catches that, logs it and
// leaves the component out of the copy.
std::unique_ptr<Component> Component::CloneComponent() const {
    if (cloneFn_) return cloneFn_(*this);
    throw NotSupportedException(TypeName(typeid(*this)) +
                                " cannot be copied: add it with AddComponent<T>() or derive it from Cloneable<T>.");
}

// Starting needs a current runtime, while both stop calls do nothing when there is none.
RoutineHandle Component::StartRoutine(Routine routine) {
    return Runtime::Current().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) {
    if (Runtime* rt = Runtime::TryCurrent()) rt->Routines().Stop(routine.Id());
}

void Component::StopAllRoutines() {
    if (Runtime* rt = Runtime::TryCurrent()) rt->Routines().StopHostedBy(*this);
}

}  // namespace engine::scene
