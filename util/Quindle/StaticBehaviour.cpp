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

std::string StaticBehaviour::Description() const {
    return "[" + ToString(StaticType()) + "] " + Name();
}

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
