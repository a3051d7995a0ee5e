/*
 * Drives a caption with two tweens: a looping pulse that is built paused and a delayed call that
 * sets it going. Initialize replaces both, and Stop ends the pulse until the next Initialize. A
 * pause drops the pending start, so the resume plays the pulse at once and does not wait out the
 * delay again.
 */
#include "screens/Gui/Announcers/TutorialAnnouncer.h"

#include "engine/core/base/Log.h"
#include "engine/core/text/Unicode.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "util/Localization/ExtensionLocalization.h"

ENGINE_REGISTER_TYPE(TutorialAnnouncer) {
    r.Name("TutorialAnnouncer").Base<engine::scene::Component>().Interface<Sprocklet::Pipes::ITutorialAnnouncer>();
    r.Field("lable", &TutorialAnnouncer::lable);
}

void TutorialAnnouncer::Initialize(const std::string& text, float delay, float maxTextSize, float bounceTime) {
    sequenceDelay = delay;
    if (auto* label = lable.Get()) {
        // Translated before the upper-casing, because the lookup needs the key as it was given.
        label->SetText(engine::ToUpperInvariant(Quindle::Localizer::ExtensionLocalization::Translate(text)));
        label->SetFontSizeMax(maxTextSize);
        label->SetAlpha(0.f);
        engine::tween::Fade(*label, 1.f, FadeInDuration);
    } else {
        engine::Log::Error("Tutorial caption '" + Name() + "' has no label; it only pulses.");
    }
    // Both are ended before new ones are made; otherwise a second Initialize would leave two
    // pulses scaling the same transform.
    announcerSequence.Kill();
    waitTween.Kill();
    engine::scene::Transform& t = GetTransform();
    // With a bounceTime of 0.4 a loop takes 0.8 seconds, up to 1.18 and back to 1, and -1 repeats
    // it without end.
    announcerSequence =
        engine::tween::NewSequence(GetOwner())
            .Append(engine::tween::Scale(t, PulseScale, bounceTime).SetEase(engine::tween::Ease::OutSine))
            .Append(engine::tween::Scale(t, 1.f, bounceTime).SetEase(engine::tween::Ease::InSine))
            .SetLoops(-1, engine::tween::LoopType::Restart)
            .Pause();
    engine::Ref<TutorialAnnouncer> self(this);
    waitTween = engine::tween::DelayedCall(
        GetOwner(), delay,
        [self] {
            // A killed pulse (Stop while waiting) stays killed: Play on it does nothing.
            if (self) self->announcerSequence.Play();
        },
        true);
}

void TutorialAnnouncer::Stop() {
    announcerSequence.Kill();
}

void TutorialAnnouncer::SetPauseState(bool isPaused) {
    if (isPaused) {
        // Without this, a delay that ran out during the pause would start the pulse on a hidden
        // caption.
        waitTween.Kill();
        announcerSequence.Pause();
        announcerSequence.Rewind();
        GetSceneObject().SetActive(false);
        return;
    }
    GetSceneObject().SetActive(true);
    announcerSequence.Play();
}
