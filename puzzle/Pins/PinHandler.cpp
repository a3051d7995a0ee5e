/*
 * Takes joints out of play by moving them. Enabling fixes the base of the hiding places, each new
 * contact records a joint's position and moves it away, and opening plays the records back. Once
 * isPinOpen is set, both contacts and touches are ignored.
 */
#include "puzzle/Pins/PinHandler.h"

#include <algorithm>

#include "engine/physics3d/Collider.h"
#include "puzzle/Pipes/PipeConnector.h"
#include "puzzle/Valves/ValveHandler.h"

namespace Sprocklet::Pipes {

engine::Event<>& PinHandler::OnPinOpened() {
    // One event shared by all handlers, built on first use.
    static engine::Event<> event;
    return event;
}

void PinHandler::OnEnable() {
    if (auto* holder = pinHolder.Get()) {
        engine::scene::Transform& t = holder->GetTransform();
        engine::Vector3 p = t.LocalPosition();
        p.z += HolderDepth;
        t.SetLocalPosition(p);
    }
    // Joint number n goes to n times this vector, so no two share a spot: with the handler at (1,
    // 2, 0) the first goes to (101, 102, 100) and the second to (202, 204, 200).
    shiftVector = GetTransform().Position() + engine::Vector3(ShiftOffset, ShiftOffset, ShiftOffset);
}

void PinHandler::OnTriggerBegin(engine::physics3d::Collider& other) {
    if (isPinOpen) return;
    auto* joint = other.GetSceneObject().GetComponent<PipeConnector>();
    if (!joint) return;
    if (!connectorsUnder) connectorsUnder.emplace();
    const engine::scene::Ref<PipeConnector> ref(joint);
    // A second record would save the hiding place as the joint's home.
    if (std::find(connectorsUnder->begin(), connectorsUnder->end(), ref) != connectorsUnder->end()) return;
    // Valve pipes are never hidden.
    if (joint->GetSceneObject().GetComponentInParent<ValveHandler>(true)) return;
    connectorsUnder->push_back(ref);
    engine::scene::Transform& t = joint->GetTransform();
    initPositions.Set(engine::scene::Ref<BaseConnector>(joint), t.Position());
    // Far away, the joint's contacts end and its pipe separates from its neighbours.
    t.SetPosition(shiftVector * static_cast<float>(shiftIndex));
    joint->SetIsEffectEnabled(false);
    ++shiftIndex;
}

void PinHandler::OnFingerTouch() {
    if (!connectorsUnder || isPinOpen) return;
    // Set before the joints return, or their contact with the trigger would hide them again.
    isPinOpen = true;
    for (const auto& ref : *connectorsUnder) {
        PipeConnector* joint = ref.Get();
        if (!joint) continue;
        joint->SetIsEffectEnabled(true);
        engine::Vector3 position;
        if (initPositions.TryGetValue(engine::scene::Ref<BaseConnector>(joint), position))
            joint->GetTransform().SetPosition(position);
    }
    OnPinOpened().Raise();
}

ENGINE_REGISTER_TYPE(PinHandler) {
    r.Name("Sprocklet.Pipes.PinHandler").Base<engine::scene::Component>();
    r.Field("pinHolder", &PinHandler::pinHolder);
}

}  // namespace Sprocklet::Pipes
