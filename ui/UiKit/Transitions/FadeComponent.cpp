/*
 * Fades the image with a tween that carries this component as its id, the only handle kept to it.
 * FadeIn and FadeOut choose the end alpha and the curve; DoFade completes the old tween through
 * that id before it starts the next.
 */
#include "ui/UiKit/Transitions/FadeComponent.h"

#include <memory>

#include "engine/core/base/Log.h"
#include "engine/tween/Tweens.h"
#include "ui/UiKit/Transitions/GroupFade.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(FadeComponent) {
    r.Name("Modules.UiKit.FadeComponent").Base<engine::scene::Component>();
    r.Field("image", &FadeComponent::image)
        .Field("fadeInCurve", &FadeComponent::fadeInCurve)
        .Field("fadeOutCurve", &FadeComponent::fadeOutCurve)
        .Field("duration", &FadeComponent::duration);
}

// A field added to the class must be added to this list too, or copies get its default.
FadeComponent::FadeComponent(const FadeComponent& other)
    : SerializedComponent(other),
      image(other.image),
      fadeInCurve(other.fadeInCurve),
      fadeOutCurve(other.fadeOutCurve),
      duration(other.duration) {}

void FadeComponent::OnFirstFrame() {
    SetBlocking(false);
}

void FadeComponent::SetBlocking(bool blocking) {
    if (auto* i = image.Get()) i->SetRaycastTarget(blocking);
}

void FadeComponent::FadeIn(Callback callback) {
    DoFade(1.f, fadeInCurve, std::move(callback));
}

void FadeComponent::FadeOut(Callback callback) {
    DoFade(0.f, fadeOutCurve, std::move(callback));
}

void FadeComponent::DoFade(float value, const engine::anim::AnimationCurve& curve, Callback callback) {
    // This must come before SetBlocking(true), because completing the old fade turns blocking off.
    engine::tween::Kill(static_cast<const void*>(this), true);
    auto* i = image.Get();
    if (!i) {
        engine::Log::Error("Fade '" + Name() + "' has no image; the fade ends at once.");
        // The callback still runs, so a caller waiting for the fade can go on.
        if (callback) callback();
        return;
    }
    SetBlocking(true);
    engine::tween::Tween tween = FadeBound(*this, *i, value, duration).SetId(static_cast<const void*>(this));
    // A curve without keys would hold the alpha at its start; the default ease stands in.
    if (curve.Length() > 0) tween.SetEase(curve);
    tween.OnComplete([this, callback = std::move(callback)] {
        // Blocking is released before the callback: a callback that starts another fade turns it
        // on again, and releasing it afterwards would undo that.
        SetBlocking(false);
        if (callback) callback();
    });
}

}  // namespace Modules::UiKit
