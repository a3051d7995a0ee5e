#pragma once
// One-shot animation and effect helpers the screen and scene templates carry: a trigger set on the
// first frame, an effect played when its ready flag is raised from outside, the particle colour of a
// liquid's effect, and a random idle pose (and face) for a character on a screen.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "engine/render/ParticleSystem.h"
#include "level/Characters/CharacterEmotionsController.h"
#include "puzzle/Host/IParticlesColorSetter.h"

namespace Brenvash::Gui {

// Sets `triggerName` on the animator of its own object on its first frame.
class AnimationTrigger : public engine::content::SerializedComponent<AnimationTrigger> {
public:
    AnimationTrigger() = default;
    AnimationTrigger(const AnimationTrigger&) = delete;  // cloned from its registered fields

    std::string triggerName;

protected:
    void OnFirstFrame() override;

private:
    engine::Ref<engine::anim::Animator> animator;
};

}  // namespace Brenvash::Gui

// Makes its effect under itself when it wakes and plays it on the frame `isReady` is raised.
class AnimatorVfxStarter : public engine::content::SerializedComponent<AnimatorVfxStarter> {
public:
    AnimatorVfxStarter() = default;
    AnimatorVfxStarter(const AnimatorVfxStarter&) = delete;  // cloned from its registered fields

    engine::render::ParticleSystem* Vfx() const { return vfx.Get(); }

    std::shared_ptr<engine::scene::SceneObject> vfxBlueprint;
    // Raised by the object's animation data; cleared once the effect plays.
    bool isReady = false;

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::render::ParticleSystem> vfx;
};

// Gives the particle system on its object a gradient as its colour over lifetime.
class ParticlesColorSetter : public engine::content::SerializedComponent<ParticlesColorSetter>,
                             public Sprocklet::Pipes::IParticlesColorSetter {
public:
    void SetGradient(const engine::anim::Gradient& gradient) override;
};

// On waking picks a random value of `randomValues` for an integer animator parameter and, when it has
// a face and emotions to choose from, a random emotion.
class CharacterUiAnimationRandomizer : public engine::content::SerializedComponent<CharacterUiAnimationRandomizer> {
public:
    using EmotionType = Sprocklet::Characters::EmotionType;

    CharacterUiAnimationRandomizer() = default;
    // Cloned from its registered fields.
    CharacterUiAnimationRandomizer(const CharacterUiAnimationRandomizer&) = delete;

    engine::Ref<engine::anim::Animator> characterAnimator;
    std::vector<int> randomValues;
    std::string propertyName;
    engine::Ref<Sprocklet::Characters::CharacterEmotionsController> characterEmotions;
    std::vector<EmotionType> randomEmotions;

protected:
    void OnWake() override;
};

namespace Brenvash::Gui {
ENGINE_DECLARE_TYPE(AnimationTrigger);
}  // namespace Brenvash::Gui
ENGINE_DECLARE_TYPE(AnimatorVfxStarter);
ENGINE_DECLARE_TYPE(ParticlesColorSetter);
ENGINE_DECLARE_TYPE(CharacterUiAnimationRandomizer);
