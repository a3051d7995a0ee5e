#pragma once
// Small components of the character templates: the hammer switch of the meta screens' character, the
// robber's money burst, an animator boolean switch and an animator state listener.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "level/Characters/CharacterEnums.h"

class HammerHandler : public engine::content::SerializedComponent<HammerHandler> {
public:
    engine::scene::Ref<engine::scene::SceneObject> hammer;
    engine::scene::Ref<engine::scene::SceneObject> shopShadow;
    // May be empty.
    engine::scene::Ref<engine::scene::SceneObject> powerMeterShadow;

    // The hammer and its power-meter shadow when active; the shop shadow otherwise.
    void SetHammerState(bool active);
};

class CharacterRobberVfxTrigger : public engine::content::SerializedComponent<CharacterRobberVfxTrigger> {
public:
    std::vector<engine::scene::Ref<engine::render::ParticleSystem>> moneySystems;

    // Called by an event of the robber's animation.
    void PlayMoneyVfx();
};

class AnimationBool : public engine::content::SerializedComponent<AnimationBool> {
public:
    std::string triggerName;
    bool TrueOnStart = false;

    // Sets the animator boolean when the value changes.
    void Set(bool value);

protected:
    void OnFirstFrame() override;

private:
    engine::scene::Ref<engine::anim::Animator> animator;
    bool cachedValue = false;
};

// A state behaviour: raises OnStateEntered when its animator enters the state that carries it.
class AnimationStateController : public engine::anim::StateMachineBehaviour {
public:
    static engine::Event<engine::anim::Animator&, Sprocklet::Characters::AnimTrigger>& OnStateEntered();

    Sprocklet::Characters::AnimTrigger animationType = Sprocklet::Characters::AnimTrigger::None;
    Sprocklet::Characters::AnimTrigger AnimationType() const { return animationType; }

    void OnStateEnter(engine::anim::Animator& animator, const engine::anim::AnimatorStateInfo& state,
                      int layerIndex) override;
};

ENGINE_DECLARE_TYPE(HammerHandler);
ENGINE_DECLARE_TYPE(CharacterRobberVfxTrigger);
ENGINE_DECLARE_TYPE(AnimationBool);
ENGINE_DECLARE_TYPE(AnimationStateController);
