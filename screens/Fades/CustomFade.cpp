/*
 * Runs screen fades in one of two looks, with DoFade as the junction that the fade-in, fade-out
 * and combined requests pass through. Two marks, of which at most one is set, carry the look from
 * one request to the next. The default look goes on to the kit's alpha fade, while the wave moves
 * the cover between three heights: -shiftY below the screen, 0 over it and +shiftY above it.
 * Follow-up work hangs on tween completion, so a second half starts from the callback of the
 * first.
 */
#include "screens/Fades/CustomFade.h"

#include <algorithm>
#include <cmath>

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"

ENGINE_REGISTER_TYPE(CustomFade) {
    r.Name("CustomFade").Base<Modules::UiKit::FadeComponent>();
    r.Field("fadeObject", &CustomFade::fadeObject)
        .Field("customFadeInCurve", &CustomFade::customFadeInCurve)
        .Field("customFadeOutCurve", &CustomFade::customFadeOutCurve);
}

namespace {
// The static sits inside a function so that it is built on first use, whatever order the statics
// of other files start in.
engine::Ref<CustomFade>& InstanceRef() {
    static engine::Ref<CustomFade> instance;
    return instance;
}
}  // namespace

CustomFade* CustomFade::Instance() {
    return InstanceRef().Get();
}

CustomFade* CustomFade::Attach(engine::scene::Transform& uiRoot) {
    if (CustomFade* running = Instance()) return running;
    auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(BlueprintPath);
    // A failed load is not remembered, so a later Attach tries again.
    if (!blueprint) {
        engine::Log::Error(std::string("No fade template at ") + BlueprintPath +
                           "; screen changes run without a fade.");
        return nullptr;
    }
    // The new fade is not stored here: Instance finds it once its OnWake has run.
    auto* fade = engine::scene::Instantiate(blueprint.get(), &uiRoot).GetComponent<CustomFade>();
    if (!fade) engine::Log::Error(std::string("The template ") + BlueprintPath + " has no CustomFade.");
    return fade;
}

// The shift is worked out once, at construction: a screen 1920 high gives 2920, and a later change
// of height does not reach it.
CustomFade::CustomFade() : shiftY(static_cast<float>(engine::render::Screen::Height()) + 1000.f) {}

// The marks, the bubbles and the cover tween are left out on purpose of the copy: it starts with
// no request pending and looks up its own bubbles in OnWake.
CustomFade::CustomFade(const CustomFade& other)
    : SerializedComponent(other),
      fadeObject(other.fadeObject),
      customFadeInCurve(other.customFadeInCurve),
      customFadeOutCurve(other.customFadeOutCurve),
      shiftY(static_cast<float>(engine::render::Screen::Height()) + 1000.f) {}

void CustomFade::OnWake() {
    InstanceRef() = engine::Ref<CustomFade>(this);
    // Paired with Clear in OnDestroy; the instance Ref needs no such step, since it reads as null
    // once the fade is gone.
    Modules::UiKit::IScreenFade::Fill(*this, *this);
    bubblesVfx =
        engine::Ref<engine::render::ParticleSystem>(GetComponentInChildren<engine::render::ParticleSystem>(true));
}

void CustomFade::OnFirstFrame() {
    // A wave asked for before this first frame (the fade was just attached) keeps its cover.
    if (!IsWaveActive()) Park();
    auto* cover = fadeObject.Get();
    auto* bubbles = bubblesVfx.Get();
    if (!cover || !bubbles) return;
    const float shapeScale = bubbles->Shape().scale.x;
    // Guards the division below, which a zero width would turn into an infinite scale.
    if (std::abs(shapeScale) < 1e-6f) {
        engine::Log::Error("Fade '" + Name() + "': the bubbles' emission shape has no width; they keep their scale.");
        return;
    }
    // Fits the emission width to the cover: a cover 1080 wide and a shape 10 wide give a scale of
    // 108 for x and y, while z stays as it was.
    const float s = cover->GetRect().width / shapeScale;
    engine::scene::Transform& t = bubbles->GetTransform();
    t.SetLocalScale(engine::Vector3(s, s, t.LocalScale().z));
}

void CustomFade::OnDestroy() {
    Modules::UiKit::IScreenFade::Clear(*this);
}

// Heights within 0.001 of 0 count as a cover; the shift is the screen height plus 1000, far
// outside that range.
bool CustomFade::IsCover(float value) {
    return std::abs(value) < 1e-3f;
}

// The uncover is started by the cover's callback. That callback may destroy the fade, so the Ref
// is tested after it, and without a fade outCallback does not run. If the cover is ignored,
// neither callback runs and no uncover follows.
void CustomFade::FadeInOut(FadeType fadeType, Callback inCallback, Callback outCallback) {
    engine::Ref<CustomFade> self(this);
    FadeIn(fadeType, [self, fadeType, inCallback = std::move(inCallback), outCallback = std::move(outCallback)] {
        if (inCallback) inCallback();
        if (self) self->FadeOut(fadeType, outCallback);
    });
}

void CustomFade::FadeIn(FadeType fadeType, Callback callback) {
    DoFade(fadeType, 0.f, customFadeInCurve, std::move(callback));
}

void CustomFade::FadeOut(FadeType fadeType, Callback callback) {
    DoFade(fadeType, shiftY, customFadeOutCurve, std::move(callback));
}

void CustomFade::DoFade(FadeType fadeType, float value, const engine::anim::AnimationCurve& curve, Callback callback) {
    // Saved before the branches change the mark, so an ignored cover can put it back. Example: a
    // wave cover is sliding in and a second one is asked for; the branch below clears the mark,
    // the restore sets it again, and the later FadeOut still leaves as a wave.
    const bool wasWaveActive = isWaveActive;
    bool wave;
    // A mark is set only when both are clear, so the order of these two tests does not matter.
    // Example: FadeIn with WaveFade sets the wave mark, and FadeOut with DefaultFade then clears
    // it and still runs the wave.
    if (isFadeActive) {
        isFadeActive = false;
        wave = false;
    } else if (isWaveActive) {
        isWaveActive = false;
        wave = true;
    } else {
        wave = fadeType != FadeType::DefaultFade;
        (wave ? isWaveActive : isFadeActive) = true;
    }
    if (!wave) {
        RunDefaultFade(value, curve, std::move(callback));
        return;
    }
    if (IsCover(value) && IsWaveCoverRunning()) {
        // Ignored (its callbacks never run): the running cover keeps its mark, a fresh one sets none.
        isWaveActive = wasWaveActive;
        return;
    }
    DoWaveFade(value, std::move(callback));
}

// Turns a wave height into the kit's alpha: 0 becomes 1 (covered), and shiftY becomes 0 (clear).
void CustomFade::RunDefaultFade(float value, const engine::anim::AnimationCurve& curve, Callback callback) {
    FadeComponent::DoFade(IsCover(value) ? 1.f : 0.f, curve, std::move(callback));
}

void CustomFade::DoWaveFade(float value, Callback callback) {
    auto* cover = fadeObject.Get();
    if (!cover) {
        engine::Log::Error("Fade '" + Name() + "' has no wave cover; the wave ends at once.");
        // Run at once, so that a screen change waiting for the fade still goes on.
        if (callback) callback();
        return;
    }
    cover->GetSceneObject().SetActive(true);
    engine::Ref<CustomFade> self(this);
    if (IsCover(value)) {
        // Tested here as well as in DoFade, because this method is public and can be called
        // directly.
        if (IsWaveCoverRunning()) return;
        // Stops an uncover that may still be moving the cover; otherwise two tweens would set its
        // position after the jump below the screen.
        engine::tween::Kill(static_cast<const void*>(cover));
        cover->SetAnchoredPosition(engine::Vector2(0.f, -shiftY));
        waveFadeInTween = engine::tween::AnchorMoveY(*cover, 0.f, WaveDuration)
                              .SetEase(engine::tween::Ease::OutSine)
                              .SetLink(GetOwner())
                              .OnComplete([self, callback = std::move(callback)] {
                                  // Cleared before the callback, so that a new cover requested
                                  // from inside it is not taken for a repeat of this one.
                                  if (self) self->waveFadeInTween = {};
                                  if (callback) callback();
                              });
        return;
    }
    engine::tween::AnchorMoveY(*cover, value, WaveDuration)
        .SetEase(engine::tween::Ease::InSine)
        .SetLink(GetOwner())
        .OnComplete([self, callback = std::move(callback)] {
            // Runs before the Ref is tested: the caller gets its callback even when the fade is
            // gone, and a callback that destroys the fade is caught by the next line.
            if (callback) callback();
            if (!self) return;
            engine::tween::DelayedCall(
                self->GetOwner(), ParkDelay,
                [self] {
                    // A cover begun during the delay must not be pulled away. The test works
                    // because ParkDelay (0.5) is shorter than WaveDuration (0.6): on equal clocks,
                    // a cover begun right after the uncover is still running at this point. Keep
                    // that order if either time changes.
                    if (self && !self->IsWaveCoverRunning()) self->Park();
                },
                true);
        });
}

// Brings the cover from above the screen back to its start below and switches it off; DoWaveFade
// switches it on again before moving it.
void CustomFade::Park() {
    auto* cover = fadeObject.Get();
    if (!cover) return;
    cover->SetAnchoredPosition(engine::Vector2(0.f, -shiftY));
    cover->GetSceneObject().SetActive(false);
}
