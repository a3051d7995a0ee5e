#pragma once
// The placeholder building of an item group, shown while nothing is built: Visible (idle animation),
// Destroying for destroyingTime seconds when building starts (then Invisible, and the stored callback
// runs once), Invisible once built. The state timer counts scaled time every frame.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Modules::UiKit::Builder {

class ItemGroupZeroBuilding : public engine::content::SerializedComponent<ItemGroupZeroBuilding> {
public:
    enum class State { None = 0, Invisible = 1, Visible = 2, Destroying = 3 };
    using Callback = std::function<void()>;

    // Stores the callback first; the same state again only replaces it.
    void SetState(State newState, Callback onFinished = nullptr);
    void PlayDestroying(Callback onFinishCallback) { SetState(State::Destroying, std::move(onFinishCallback)); }
    void PlayAnimation(const std::string& trigger);
    void SetDestroyingObjectsState(bool isEnabled);
    // One frame of the state timer.
    void UpdateState();
    State CurrentState() const { return currentState; }

    float destroyingTime = 0.f;
    engine::Ref<engine::scene::SceneObject> ZeroObjects;
    engine::Ref<engine::anim::Animator> animator;
    std::string IdleAnimationTrigger;
    std::string DestroyingAnimationTrigger;
    std::vector<engine::Ref<engine::scene::SceneObject>> objectsActivatedOnDestroying;

protected:
    void OnUpdate() override { UpdateState(); }
    void OnDestroy() override;

private:
    void SetZeroObjectsActive(bool active);

    std::optional<float> availableStateTime;
    float elapsedStateTime = 0.f;
    State currentState = State::None;
    Callback onFinished;
};
ENGINE_DECLARE_TYPE(ItemGroupZeroBuilding);
ENGINE_DECLARE_TYPE(ItemGroupZeroBuilding::State);

}  // namespace Modules::UiKit::Builder
