/*
 * Runs small one-shot actions on animators and particle systems from component hooks. Three of the
 * components act by themselves, on waking, on the first frame or when a polled flag is set, while
 * the particle colour is set by a caller. They share no state, and a missing animator, template or
 * particle system leads to a log message or a silent skip.
 */
#include "screens/Gui/Glue/AnimationHelpers.h"

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Scene.h"

namespace Brenvash::Gui {
// Only triggerName is registered, so a clone carries the name over and finds its own animator on
// its first frame.
ENGINE_REGISTER_TYPE(AnimationTrigger) {
    r.Name("Brenvash.Gui.AnimationTrigger").Base<engine::scene::Component>();
    r.Field("triggerName", &Brenvash::Gui::AnimationTrigger::triggerName);
}
}  // namespace Brenvash::Gui

ENGINE_REGISTER_TYPE(AnimatorVfxStarter) {
    r.Name("AnimatorVfxStarter").Base<engine::scene::Component>();
    r.Field("vfxBlueprint", &AnimatorVfxStarter::vfxBlueprint).Field("isReady", &AnimatorVfxStarter::isReady);
}

ENGINE_REGISTER_TYPE(ParticlesColorSetter) {
    r.Name("ParticlesColorSetter")
        .Base<engine::scene::Component>()
        .Interface<Sprocklet::Pipes::IParticlesColorSetter>();
}

// Clones are built from these registered fields; a new setting left off this list would not reach
// them.
ENGINE_REGISTER_TYPE(CharacterUiAnimationRandomizer) {
    using C = CharacterUiAnimationRandomizer;
    r.Name("CharacterUiAnimationRandomizer").Base<engine::scene::Component>();
    r.Field("characterAnimator", &C::characterAnimator)
        .Field("randomValues", &C::randomValues)
        .Field("propertyName", &C::propertyName)
        .Field("characterEmotions", &C::characterEmotions)
        .Field("randomEmotions", &C::randomEmotions);
}

namespace Brenvash::Gui {

void AnimationTrigger::OnFirstFrame() {
    animator = engine::Ref<engine::anim::Animator>(GetComponent<engine::anim::Animator>());
    if (auto* a = animator.Get())
        a->SetTrigger(triggerName);
    else
        engine::Log::Warning("Animation trigger '" + triggerName + "' on '" + Name() + "' has no animator.");
}

}  // namespace Brenvash::Gui

// The effect is created ahead of time and only played later, so OnUpdate has nothing to
// instantiate when the flag goes up.
void AnimatorVfxStarter::OnWake() {
    if (!vfxBlueprint) {
        engine::Log::Error("Effect starter '" + Name() + "' has no effect template.");
        return;
    }
    auto& copy = engine::scene::Instantiate(vfxBlueprint.get(), &GetTransform());
    vfx =
        engine::Ref<engine::render::ParticleSystem>(copy.GetComponentInChildren<engine::render::ParticleSystem>(true));
}

void AnimatorVfxStarter::OnUpdate() {
    if (!isReady) return;
    if (auto* particles = vfx.Get()) particles->Play();
    // Cleared even when there is no particle system, so one raise gives at most one Play, and
    // raising it again replays the effect.
    isReady = false;
}

// The particle system is looked up on each call, so this does not depend on an earlier wake-up
// step.
void ParticlesColorSetter::SetGradient(const engine::anim::Gradient& gradient) {
    auto* particles = GetComponent<engine::render::ParticleSystem>();
    if (!particles) {
        engine::Log::Warning("Particle colour setter on '" + Name() + "' has no particle system.");
        return;
    }
    particles->ColorOverLifetime().color = engine::render::MinMaxGradient(gradient);
}

// The two picks are independent. Both rely on the integer Range leaving out its upper bound: three
// values give index 0, 1 or 2. The empty checks keep an empty list from being indexed, and a value
// listed twice is twice as likely.
void CharacterUiAnimationRandomizer::OnWake() {
    if (auto* animator = characterAnimator.Get(); animator && !randomValues.empty())
        animator->SetInteger(
            propertyName,
            randomValues[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(randomValues.size())))]);
    if (auto* emotions = characterEmotions.Get(); emotions && !randomEmotions.empty())
        emotions->ShowEmotion(randomEmotions[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(randomEmotions.size())))]);
}
