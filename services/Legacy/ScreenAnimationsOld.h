#pragma once
// The older screens' show and hide animation: sets the animator's show or hide trigger, applied at
// once, and calls back when the clip's animation event reports the end.
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"

namespace Vexo::Services {

class ScreenAnimationsOld : public engine::content::SerializedComponent<ScreenAnimationsOld> {
public:
    enum class State { None = 0, Showing = 1, Hiding = 2 };
    using Callback = std::function<void(ScreenAnimationsOld&)>;

    // While the same animation runs: InvalidOperationException.
    void Show(Callback callback);
    void Hide(Callback callback);
    State CurrentState() const { return state; }
    // The animator's trigger parameter names (none without an animator), for the editor.
    std::vector<std::string> GetTriggers() const;

    // Animation events at the end of the show and hide clips.
    void Animator_OnShow_Internal() { Finish(); }
    void Animator_OnHide_Internal() { Finish(); }

    engine::Ref<engine::anim::Animator> screenAnimator;
    std::string showTrigger;
    std::string hideTrigger;

private:
    void Start(State next, const std::string& trigger, Callback callback);
    void Finish();

    State state = State::None;
    Callback actionCallback;
};

// Wakes with the selected plumber skin read when no default skin is set; nothing further.
class PipeSkinController : public engine::content::SerializedComponent<PipeSkinController> {
public:
    engine::Ref<engine::scene::Transform> canonRoot;
    std::shared_ptr<engine::scene::SceneObject> defaultPlumberSkin;

protected:
    void OnWake() override;
};

ENGINE_DECLARE_TYPE(ScreenAnimationsOld::State);
ENGINE_DECLARE_TYPE(ScreenAnimationsOld);
ENGINE_DECLARE_TYPE(PipeSkinController);

}  // namespace Vexo::Services
