#pragma once
// Animator: runs a RuntimeAnimatorController on its object. Parameters steer transitions between
// states; the current state's clip (blended with the next one during a transition) is written onto
// the object and its descendants, its events call named methods on the object's components, and
// state behaviours hear when states are entered and left. Ticked in the frame's animation phase.
//   animator.SetTrigger("show");
//   animator.Update(0);   // takes the pending transition and applies the state now
//
// Rules: one transition at a time (none is considered while one runs); when a state change
// completes in one step (Play, a 0 s transition) the new state's OnStateEnter runs before the old
// state's OnStateExit. A trigger stays set until a transition consumes it or ResetTrigger clears it.
// Without keepAnimatorStateOnDisable, disabling returns the animator to its default state and
// parameter values.
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Component.h"

namespace engine::anim {

enum class AnimatorUpdateMode { Normal, UnscaledTime };
ENGINE_DECLARE_TYPE(AnimatorUpdateMode);

class Animator : public scene::Cloneable<Animator> {
public:
    Animator() = default;
    // Settings and controller; playback starts afresh.
    Animator(const Animator&) = delete;  // cloned from its registered fields

    static int StringToHash(std::string_view name) { return anim::StringToHash(name); }

    // The controller; assigning another one starts it from its default state.
    const std::shared_ptr<RuntimeAnimatorController>& Controller() const { return controller_; }
    void SetController(std::shared_ptr<RuntimeAnimatorController> controller);
    bool KeepAnimatorStateOnDisable() const { return keepAnimatorStateOnDisable_; }
    void SetKeepAnimatorStateOnDisable(bool keep) { keepAnimatorStateOnDisable_ = keep; }
    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    AnimatorUpdateMode UpdateMode() const { return updateMode_; }
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }

    // Parameters. An unknown name or a parameter of another type is logged as a warning and ignored
    // (getters answer the type's default).
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    // The controller's parameters (none without a controller).
    const std::vector<AnimatorControllerParameter>& Parameters() const;
    int ParameterCount() const { return static_cast<int>(Parameters().size()); }
    // Whether a trigger is set and not yet consumed.
    bool IsTriggerSet(std::string_view name) const;

    // Goes to the state at the next update (Update(0) applies it at once). normalizedTime: where
    // to start; the default keeps a state that is already current where it is, else starts at 0.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int stateNameHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    bool HasState(int layer, int stateNameHash) const;

    // Advances by `deltaTime` seconds (times Speed()); 0 takes pending Play calls, entries and
    // transitions and writes the pose at once. Does nothing without a controller or while the
    // animator is not active and enabled. Called from inside its own callbacks, it runs once the
    // running update is done.
    void Update(float deltaTime);
    // Back to the default state and parameter defaults; the next update enters the default state.
    void Rebind();

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;
    // The state a transition leads to; empty (hash 0) when none runs.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer = 0) const;
    bool IsInTransition(int layer = 0) const { return (void)layer, next_.state >= 0; }
    int LayerCount() const { return controller_ ? 1 : 0; }

    // This animator's state behaviour instances of type T, in state order.
    template <class T>
    std::vector<std::shared_ptr<T>> GetBehaviours() {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& b : AllBehaviours())
            if (auto t = std::dynamic_pointer_cast<T>(b)) out.push_back(std::move(t));
        return out;
    }
    template <class T>
    std::shared_ptr<T> GetBehaviour() {
        for (const auto& b : AllBehaviours())
            if (auto t = std::dynamic_pointer_cast<T>(b)) return t;
        return nullptr;
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    ENGINE_TYPE_FRIEND(Animator);
    struct Param {
        int hash = 0;
        AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
        float f = 0.f;
        int i = 0;
        bool b = false;
    };
    struct Playhead {
        int state = -1;
        float time = 0.f;  // seconds of playback, state speed applied
        float previous = 0.f;
        bool justEntered = false;
    };

    std::vector<std::shared_ptr<StateMachineBehaviour>> AllBehaviours();
    void Build();
    void ResetPlayback();
    void Step(float deltaTime);
    Param* FindParam(int id, AnimatorControllerParameterType type, const char* what);
    const Param* FindParam(int id) const;
    bool ConditionHolds(const AnimatorCondition& c) const;
    bool CanTake(const AnimatorStateTransition& t, bool fromAnyState) const;
    const AnimatorStateTransition* ChooseTransition() const;
    void BeginTransition(const AnimatorStateTransition& t);
    float StateLength(int state) const;
    float StateSpeed(int state) const;
    AnimatorStateInfo InfoOf(const Playhead& p) const;
    // false when the animator died or was reset from inside a callback.
    enum class Callback { Enter, Update, Exit };
    bool Notify(const Playhead& p, Callback which);
    bool FireEvents(const Playhead& p);
    bool StillCurrent(const Ref<Animator>& self, uint64_t generation) const;

    // Authored.
    std::shared_ptr<RuntimeAnimatorController> controller_;
    bool keepAnimatorStateOnDisable_ = false;
    float speed_ = 1.f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;

    // Run time.
    std::shared_ptr<RuntimeAnimatorController> builtFor_;
    std::vector<Param> params_;
    std::vector<std::vector<std::shared_ptr<StateMachineBehaviour>>> behaviours_;  // per state
    Playhead current_;
    Playhead next_;
    bool entered_ = false;
    float transitionElapsed_ = 0.f;
    float transitionDuration_ = 0.f;
    int pendingPlay_ = -1;
    float pendingPlayTime_ = 0.f;
    bool updating_ = false;
    bool updateAgain_ = false;
    uint64_t generation_ = 0;
};
ENGINE_DECLARE_TYPE(Animator);

}  // namespace engine::anim
