#pragma once
// CanvasGroup: alpha, interactability and pointer blocking for a whole subtree of UI. The values
// of nested groups combine (alpha multiplies, the flags must all be on) up to a group that ignores
// its parents. Clips animate its "alpha".
#include <string_view>

#include "engine/anim/IAnimatedProperties.h"
#include "engine/scene/Component.h"

namespace engine::scene {
class SceneObject;
}

namespace engine::ui {

class CanvasGroup : public scene::Cloneable<CanvasGroup>, public anim::IAnimatedProperties {
    ENGINE_TYPE_FRIEND(CanvasGroup);

public:
    float Alpha() const { return alpha_; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool BlocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool IgnoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // What the enabled groups on `object` and above it make of it.
    static float GroupAlpha(const scene::SceneObject& object);
    static bool IsInteractable(const scene::SceneObject& object);
    static bool BlocksRaycasts(const scene::SceneObject& object);

    bool SetAnimatedProperty(std::string_view property, float value) override;

private:
    void OnAfterLoad() { SetAlpha(alpha_); }

    float alpha_ = 1.f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};
ENGINE_DECLARE_TYPE(CanvasGroup);

}  // namespace engine::ui
