#pragma once
// A UI element animated from authored data: a list of tween settings played as one sequence whose
// target is the element's own object. The entries' ends are captured once, by Initialize.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/tween/Sequence.h"
#include "ui/UiKit/Tweens/IAnimationTween.h"
#include "ui/UiKit/Tweens/TweenSettings.h"

namespace Modules::UiKit {

class DynamicElement : public engine::content::SerializedComponent<DynamicElement> {
public:
    DynamicElement() = default;
    // Authored settings only: a copy builds its own tween objects.
    DynamicElement(const DynamicElement&) = delete;  // cloned from its registered fields

    engine::Event<DynamicElement&> OnSequenceComplete;

    std::vector<TweenSettings>& AnimationsSettings() { return animationsSettings; }
    // Builds the tween objects once; later calls change nothing.
    void Initialize();
    // The sum of every entry's delay and duration.
    float FullDuration() const;
    engine::tween::Sequence Animate(AnimationTargetValueType animationTargetValueType);
    engine::tween::Sequence StartAnimationFromStartValue();
    void ForceSetTargetValue(AnimationTargetValueType animationTargetValueType);
    // Kills the running sequence without completing it.
    void Stop();

    std::vector<TweenSettings> animationsSettings;

    // The entries' targets inside the copied subtree point at the copy's objects.
    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    void OnDisable() override;

private:
    void KillTargetsTweens();

    std::vector<std::unique_ptr<IAnimationTween>> animationTweens;
    bool initialized = false;
    engine::tween::Sequence tweensSequence;
};

ENGINE_DECLARE_TYPE(DynamicElement);

}  // namespace Modules::UiKit
