/*
 * Runs a show or hide phase as a set of delayed tweens and one report. Each phase opens with
 * BeginPhase, which cancels the last one's pending report and fades and hands out a new id. The
 * element lists, the fade and a delayed report are then started, the delay being the largest
 * duration found. Callbacks carry the id to Report, which ignores those of an older phase and lets
 * one through for the current phase.
 */
#include "ui/UiKit/Transitions/DynamicElementsSequence.h"

#include <algorithm>

#include "engine/scene/Remapper.h"
#include "engine/tween/Tweens.h"
#include "ui/UiKit/Transitions/GroupFade.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(DynamicElementsSequence::DynamicElementDelay) {
    using D = DynamicElementsSequence::DynamicElementDelay;
    r.Name("Modules.UiKit.DynamicElementsSequence+DynamicElementDelay");
    r.Field("animationTween", &D::animationTween).Field("delay", &D::delay).Field("loops", &D::loops);
}

// The phase counter, the reported flag and the tweens are not registered, so a clone starts with
// no phase running.
ENGINE_REGISTER_TYPE(DynamicElementsSequence) {
    using S = DynamicElementsSequence;
    r.Name("Modules.UiKit.DynamicElementsSequence").Base<UiItemTransition>();
    r.Field("canPlayShowDynamic", &S::canPlayShowDynamic)
        .Field("showDelay", &S::showDelay)
        .Field("showDynamicElementDelays", &S::showDynamicElementDelays)
        .Field("canPlayHideDynamic", &S::canPlayHideDynamic)
        .Field("hideDelay", &S::hideDelay)
        .Field("hideDynamicElementDelays", &S::hideDynamicElementDelays)
        .Field("canPlayIdleDynamic", &S::canPlayIdleDynamic)
        .Field("idleDelay", &S::idleDelay)
        .Field("idleDynamicElementDelays", &S::idleDynamicElementDelays)
        .Field("canUseFade", &S::canUseFade)
        .Field("fadeTime", &S::fadeTime)
        .Field("hideFadeDelay", &S::hideFadeDelay)
        .Field("canvasGroup", &S::canvasGroup);
}

void DynamicElementsSequence::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    // The references sit inside list entries, so each is remapped by hand; a fourth list would
    // have to join this loop and the one in OnWake.
    for (auto* list : {&showDynamicElementDelays, &hideDynamicElementDelays, &idleDynamicElementDelays})
        for (auto& entry : *list) remapper.Remap(entry.animationTween);
}

void DynamicElementsSequence::OnWake() {
    for (const auto* list : {&showDynamicElementDelays, &hideDynamicElementDelays, &idleDynamicElementDelays})
        for (const auto& entry : *list)
            if (auto* element = entry.animationTween.Get()) element->Initialize();
}

float DynamicElementsSequence::CalculateSequenceDelay(const std::vector<DynamicElementDelay>& list,
                                                      float sequenceDelay) const {
    float d = 0.f;
    for (const auto& entry : list) {
        // An endless entry (negative loops) has no end to wait for, and one with 0 loops adds no
        // time.
        if (entry.loops < 1) continue;
        const auto* element = entry.animationTween.Get();
        const float full = element ? element->FullDuration() : 0.f;
        // Example: delay 0.2, sequenceDelay 0.5, full duration 0.4 and 2 loops end at 0.2 + 0.5 +
        // 0.8 = 1.5. An entry without an element still counts its delays, 0.7 here.
        d = std::max(d, entry.delay + sequenceDelay + full * static_cast<float>(entry.loops));
    }
    return d;
}

void DynamicElementsSequence::RunSequence(const std::vector<DynamicElementDelay>& list, float sequenceDelay) {
    for (const auto& entry : list) {
        auto* element = entry.animationTween.Get();
        if (!element) continue;
        // The start value is set before the delayed tween is made, so the element waits out its
        // delay there and not in its last pose.
        element->ForceSetTargetValue(AnimationTargetValueType::Start);
        element->Animate(AnimationTargetValueType::Target).SetLoops(entry.loops).SetDelay(entry.delay + sequenceDelay);
    }
}

// The hide list is left out: PlayHideTransition has already started it when it calls this, and
// stopping it would cut those animations off.
void DynamicElementsSequence::StopSequence() {
    for (const auto* list : {&showDynamicElementDelays, &idleDynamicElementDelays})
        for (const auto& entry : *list)
            if (auto* element = entry.animationTween.Get()) element->Stop();
}

unsigned DynamicElementsSequence::BeginPhase() {
    pendingReport.Kill(false);
    pendingFade.Kill(false);
    fade.Kill(false);
    reported = false;
    return ++phase;
}

void DynamicElementsSequence::Report(unsigned phaseId, bool isShow) {
    // The fade's completion and the delayed call both arrive here; the first to come reports and
    // the other is turned away.
    if (phaseId != phase || reported) return;
    reported = true;
    pendingReport.Kill(false);
    if (isShow)
        OnShown();
    else
        OnHidden();
}

void DynamicElementsSequence::ShowFadeTransition() {
    auto* group = canvasGroup.Get();
    if (!group) return;
    const unsigned id = phase;
    fade = FadeBound(*this, *group, 1.f, fadeTime);
    fade.OnComplete([this, id] { Report(id, true); });
}

void DynamicElementsSequence::HideFadeTransition() {
    auto* group = canvasGroup.Get();
    if (!group) return;
    // When the delayed call gets here, this is still the phase that scheduled it, because
    // BeginPhase kills pendingFade before it moves the counter on.
    const unsigned id = phase;
    fade = FadeBound(*this, *group, 0.f, fadeTime);
    fade.OnComplete([this, id] { Report(id, false); });
}

void DynamicElementsSequence::PlayShowTransition() {
    const unsigned id = BeginPhase();
    float d = 0.f;
    if (canPlayShowDynamic) {
        d = CalculateSequenceDelay(showDynamicElementDelays, showDelay);
        RunSequence(showDynamicElementDelays, showDelay);
    }
    if (canUseFade) {
        ShowFadeTransition();
        d = std::max(d, fadeTime);
    }
    // Idle adds nothing to d, so it can run on after the show is reported.
    if (canPlayIdleDynamic) RunSequence(idleDynamicElementDelays, idleDelay);
    pendingReport = engine::tween::DelayedCall(
        GetOwner(), d, [this, id] { Report(id, true); }, true);
}

void DynamicElementsSequence::PlayHideTransition() {
    const unsigned id = BeginPhase();
    float d = 0.f;
    if (canPlayHideDynamic) {
        d = CalculateSequenceDelay(hideDynamicElementDelays, hideDelay);
        RunSequence(hideDynamicElementDelays, hideDelay);
    }
    if (canUseFade) {
        pendingFade = engine::tween::DelayedCall(
            GetOwner(), hideFadeDelay, [this] { HideFadeTransition(); }, true);
        // A fade of 0.5 that starts after 0.3 ends at 0.8, so the delay counts as well.
        d = std::max(d, fadeTime + hideFadeDelay);
    }
    StopSequence();
    pendingReport = engine::tween::DelayedCall(
        GetOwner(), d, [this, id] { Report(id, false); }, true);
}

}  // namespace Modules::UiKit
