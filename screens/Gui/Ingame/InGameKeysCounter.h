#pragma once
// The HUD key counter: three key slots; a landed key fills the next slot with a pop (slots are capped
// at the third), and the next key flies to the slot it will fill.
#include <functional>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/tween/Sequence.h"
#include "screens/Gui/Ingame/InGameFakeCounter.h"

class InGameKeyItem : public engine::content::SerializedComponent<InGameKeyItem> {
public:
    static constexpr float PopScale = 1.3f;
    static constexpr float PopHalfDuration = 0.25f;

    bool IsFilled() const;
    void SetFilled(bool value);
    engine::Vector3 FlyTarget() const;
    // Filled, then the filled image pops; `onComplete` runs at the end of the pop.
    void AnimatedFill(std::function<void()> onComplete);

    engine::Ref<engine::scene::SceneObject> empty;
    engine::Ref<engine::scene::SceneObject> filled;

private:
    engine::tween::Sequence scaleSequence;
};

class InGameKeysCounter : public engine::content::SerializedComponent<InGameKeysCounter, InGameFakeCounter> {
public:
    static constexpr int LastSlot = 2;

    // The filled image of the slot the next key fills, positions taken at the first read.
    engine::Vector3 FlyTarget() override;
    void ShowIncreaseAnimation(int increment) override;
    void UpdateGraphics() override;

    std::vector<engine::Ref<InGameKeyItem>> keyItems;
    engine::Ref<engine::render::ParticleSystem> vfx;

private:
    InGameKeyItem* Slot(int index) const;

    std::vector<engine::Vector3> flyTargets;
    bool flyTargetsRead = false;
};

ENGINE_DECLARE_TYPE(InGameKeyItem);
ENGINE_DECLARE_TYPE(InGameKeysCounter);
