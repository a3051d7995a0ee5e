/*
 * Plays a list of authored tween entries as one sequence. The tween objects are built on the first
 * call that needs them, and from then on settings entry i and tween object i belong together, so
 * the settings must keep their length and order. A play first kills what still runs on the
 * entries' targets, then fills a fresh sequence.
 */
#include "ui/UiKit/Tweens/DynamicElement.h"

#include "engine/scene/Remapper.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "ui/UiKit/Tweens/AnimationTweens.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(DynamicElement) {
    r.Name("Modules.UiKit.DynamicElement").Base<engine::scene::Component>();
    r.Field("animationsSettings", &DynamicElement::animationsSettings);
}

void DynamicElement::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    for (auto& entry : animationsSettings) remapper.Remap(entry.target);
}

void DynamicElement::Initialize() {
    // Building again after a play would capture moved values as the new ends, so the first capture
    // is kept.
    if (initialized) return;
    initialized = true;
    animationTweens.clear();
    for (const auto& entry : animationsSettings) animationTweens.push_back(CreateAnimationTween(entry));
}

float DynamicElement::FullDuration() const {
    float sum = 0.f;
    // Joined entries are counted as if they ran in a row: two with delay 0 and durations 1 and 2
    // give 3, though together they last 2.
    for (const auto& entry : animationsSettings) sum += entry.delay + entry.duration;
    return sum;
}

void DynamicElement::KillTargetsTweens() {
    if (!engine::tween::TweenManager::TryInstance()) return;
    for (const auto& entry : animationsSettings)
        if (auto* target = entry.target.Get()) engine::tween::Kill(static_cast<const void*>(target), true);
}

engine::tween::Sequence DynamicElement::Animate(AnimationTargetValueType v) {
    Initialize();
    KillTargetsTweens();
    tweensSequence = engine::tween::NewSequence(GetOwner());
    // With the element's object as its target, ForceSetTargetValue can find this sequence and kill
    // it.
    tweensSequence.SetTarget(&GetSceneObject());
    for (size_t i = 0; i < animationTweens.size(); ++i) {
        if (!animationTweens[i]) continue;
        engine::tween::Tween tween = animationTweens[i]->Animate(v);
        if (animationsSettings[i].joinType == JoinType::Append)
            tweensSequence.Append(tween);
        else
            tweensSequence.Join(tween);
    }
    tweensSequence.OnComplete([this] { OnSequenceComplete.Raise(*this); });
    return tweensSequence;
}

engine::tween::Sequence DynamicElement::StartAnimationFromStartValue() {
    // A plain entry captured at x = 100 with settings x = 0 jumps to 0 and then runs to 100; an
    // inverted one jumps to 100 and runs to 0.
    ForceSetTargetValue(AnimationTargetValueType::Start);
    return Animate(AnimationTargetValueType::Target);
}

void DynamicElement::ForceSetTargetValue(AnimationTargetValueType v) {
    Initialize();
    // The kill comes before the writes, since a running sequence would overwrite the forced
    // values.
    if (engine::tween::TweenManager::TryInstance())
        engine::tween::Kill(static_cast<const void*>(&GetSceneObject()), true);
    for (auto& tween : animationTweens)
        if (tween) tween->ForceSetTargetValue(v);
}

void DynamicElement::Stop() {
    tweensSequence.Kill(false);
}

void DynamicElement::OnDisable() {
    KillTargetsTweens();
}

}  // namespace Modules::UiKit
