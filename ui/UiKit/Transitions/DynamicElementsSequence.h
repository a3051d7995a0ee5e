#pragma once
// An item transition that plays timed lists of dynamic elements for show, hide and idle, optionally
// with a canvas-group fade, and reports the phase's end after the longest of them (on unscaled time).
// Each phase reports once: a report still pending from an earlier phase is dropped when a phase starts.
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UiKit/Items/UiItemTransition.h"
#include "ui/UiKit/Tweens/DynamicElement.h"

namespace Modules::UiKit {

class DynamicElementsSequence : public engine::content::SerializedComponent<DynamicElementsSequence, UiItemTransition> {
public:
    struct DynamicElementDelay {
        engine::Ref<DynamicElement> animationTween;
        float delay = 0.f;
        // A negative count repeats forever.
        int loops = 0;
    };

    DynamicElementsSequence() = default;
    DynamicElementsSequence(const DynamicElementsSequence&) = delete;  // cloned from its registered fields

    void PlayShowTransition() override;
    void PlayHideTransition() override;
    virtual void ShowFadeTransition();
    virtual void HideFadeTransition();
    // The largest of 0 and, over the entries with at least one loop, delay + sequenceDelay + the
    // element's full duration × loops.
    virtual float CalculateSequenceDelay(const std::vector<DynamicElementDelay>& list, float sequenceDelay) const;

    bool canPlayShowDynamic = true;
    float showDelay = 0.f;
    std::vector<DynamicElementDelay> showDynamicElementDelays;
    bool canPlayHideDynamic = true;
    float hideDelay = 0.f;
    std::vector<DynamicElementDelay> hideDynamicElementDelays;
    bool canPlayIdleDynamic = true;
    float idleDelay = 0.f;
    std::vector<DynamicElementDelay> idleDynamicElementDelays;
    bool canUseFade = false;
    float fadeTime = 0.f;
    float hideFadeDelay = 0.f;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;

    // The lists' elements inside the copied subtree point at the copy's elements.
    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    void OnWake() override;

private:
    void RunSequence(const std::vector<DynamicElementDelay>& list, float sequenceDelay);
    void StopSequence();
    // Drops the earlier phase's pending report, delayed fade and running fade; answers the new phase.
    unsigned BeginPhase();
    void Report(unsigned phaseId, bool isShow);

    unsigned phase = 0;
    bool reported = false;
    engine::tween::Tween pendingReport;
    engine::tween::Tween pendingFade;
    engine::tween::Tween fade;
};

ENGINE_DECLARE_TYPE(DynamicElementsSequence::DynamicElementDelay);
ENGINE_DECLARE_TYPE(DynamicElementsSequence);

}  // namespace Modules::UiKit
