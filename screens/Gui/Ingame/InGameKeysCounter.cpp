/*
 * Shows collected keys as a row of slots that fill one by one. The counter inherits its value,
 * sliding and flight count from InGameFakeCounter, and uses fakeValue both to choose where the
 * next key flies and which slot pops on landing. When the pop ends, the slot calls back into the
 * counter to hide the panel.
 */
#include "screens/Gui/Ingame/InGameKeysCounter.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_TYPE(InGameKeyItem) {
    r.Name("InGameKeyItem").Base<engine::scene::Component>().Constructor<>();
    r.Field("empty", &InGameKeyItem::empty).Field("filled", &InGameKeyItem::filled);
}

ENGINE_REGISTER_TYPE(InGameKeysCounter) {
    r.Name("InGameKeysCounter").Base<InGameFakeCounter>().Constructor<>();
    r.Field("keyItems", &InGameKeysCounter::keyItems).Field("vfx", &InGameKeysCounter::vfx);
}

// The active flag of the filled image is the state itself; a slot without that image always reads
// as not filled.
bool InGameKeyItem::IsFilled() const {
    const engine::scene::SceneObject* f = filled.Get();
    return f && f->ActiveSelf();
}

void InGameKeyItem::SetFilled(bool value) {
    if (auto* f = filled.Get()) f->SetActive(value);
    if (auto* e = empty.Get()) e->SetActive(!value);
}

engine::Vector3 InGameKeyItem::FlyTarget() const {
    const engine::scene::SceneObject* f = filled.Get();
    return f ? f->GetTransform().Position() : GetTransform().Position();
}

// The slot counts as filled from the start, and the pop is only decoration on top.
void InGameKeyItem::AnimatedFill(std::function<void()> onComplete) {
    SetFilled(true);
    scaleSequence.Kill();
    engine::scene::SceneObject* f = filled.Get();
    if (!f) {
        // Without an image to animate the callback still runs, so the counter's Hide is not lost.
        if (onComplete) onComplete();
        return;
    }
    engine::scene::Transform& t = f->GetTransform();
    scaleSequence =
        engine::tween::NewSequence(GetOwner())
            .Append(engine::tween::Scale(t, PopScale, PopHalfDuration).SetEase(engine::tween::Ease::OutExpo))
            .Append(engine::tween::Scale(t, 1.f, PopHalfDuration).SetEase(engine::tween::Ease::InExpo))
            .AppendCallback([onComplete = std::move(onComplete)] {
                if (onComplete) onComplete();
            });
}

// Gives null both for an index out of range and for an unassigned slot.
InGameKeyItem* InGameKeysCounter::Slot(int index) const {
    return index >= 0 && index < static_cast<int>(keyItems.size()) ? keyItems[static_cast<size_t>(index)].Get()
                                                                   : nullptr;
}

engine::Vector3 InGameKeysCounter::FlyTarget() {
    // Positions are read once, on the first request, and reused. An unassigned slot adds the
    // panel's position, which keeps the list in step with keyItems.
    if (!flyTargetsRead) {
        flyTargetsRead = true;
        for (const auto& item : keyItems)
            flyTargets.push_back(item ? item->FlyTarget() : InGameFakeCounter::FlyTarget());
    }
    // Before landing, fakeValue is the index of the next free slot: with 1 key held, the new one
    // flies to slot 1. Further keys aim at LastSlot.
    const int index = std::min(fakeValue, LastSlot);
    if (index < 0 || index >= static_cast<int>(flyTargets.size())) return InGameFakeCounter::FlyTarget();
    return flyTargets[static_cast<size_t>(index)];
}

void InGameKeysCounter::ShowIncreaseAnimation(int) {
    // The landed key is already counted, hence the minus one: a value of 2 pops slot 1, the one it
    // flew to. A value of 0 gives -1, which Slot turns into null.
    const int slot = std::min(fakeValue - 1, LastSlot);
    InGameKeyItem* item = Slot(slot);
    if (!item) {
        engine::Log::Error("InGameKeysCounter: no key slot " + std::to_string(slot) + "; the key is not shown.");
        // The panel would otherwise stay out, as no pop will call Hide.
        Hide();
        return;
    }
    item->AnimatedFill([this] { Hide(); });
    if (auto* effect = vfx.Get()) {
        effect->GetTransform().SetPosition(item->GetTransform().Position());
        effect->Play(true);
    }
}

void InGameKeysCounter::UpdateGraphics() {
    // Redraws without a pop: a value of 2 fills slots 0 and 1 and empties the rest.
    for (int i = 0; i < static_cast<int>(keyItems.size()); ++i)
        if (InGameKeyItem* item = Slot(i)) item->SetFilled(i < fakeValue);
}
