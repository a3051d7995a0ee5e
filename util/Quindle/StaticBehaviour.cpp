#include "util/Quindle/StaticBehaviour.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "util/Quindle/StaticContainer.h"

namespace Quindle {

ENGINE_REGISTER_TYPE(StaticBehaviour) {
    r.Name("Quindle.StaticBehaviour").Base<SceneletBase>().Interface<IStatic>();
    r.Field("dontDestroy", &StaticBehaviour::dontDestroy);
}

StaticBehaviour::StaticBehaviour(const StaticBehaviour& other) : SceneletBase(other), dontDestroy(other.dontDestroy) {}

void StaticBehaviour::SaveInstance() {
    StaticContainer::Set(StaticType(), this);
}

void StaticBehaviour::DeleteInstance() {
    if (StaticContainer::Holds(StaticType(), this)) StaticContainer::Set(StaticType(), nullptr);
}

// GCC 12 at -O2 and above reports a false -Wrestrict inside std::string's insert for a literal
// joined to a temporary string (GCC bug 105651); the code is sound.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string StaticBehaviour::Description() const {
    return "[" + ToString(StaticType()) + "] " + Name();
}
#pragma GCC diagnostic pop

void StaticBehaviour::SetDescription(std::string description) {
    GetSceneObject().SetName(std::move(description));
}

void StaticBehaviour::OnWake() {
    if (dontDestroy) engine::scene::Runtime::Current().MarkPersistent(GetTransform().Root().GetSceneObject());
    SaveInstance();
}

void StaticBehaviour::OnDestroy() {
    Event(Message::DestroyStatic, {StaticType()});
    DeleteInstance();
}

}  // namespace Quindle
