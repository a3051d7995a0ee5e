/*
 * Pulses a model's scale and falloff in one-second cycles, each started by the completion of the
 * one before. Initialize has to come first, as it supplies the renderer, the transform and the
 * resting scale. Falloff and colour go through one property block, so applying either keeps the
 * other.
 */
#include "puzzle/Valves/BlinkTweener.h"

#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace Sprocklet::Pipes {

using engine::tween::Ease;

namespace {
constexpr float HalfCycle = 0.5f;
constexpr float PeakFalloff = 2.f;
constexpr float RestFalloff = 1.f;
constexpr float PeakScale = 1.1f;
}  // namespace

void BlinkTweener::Initialize(engine::scene::SceneObject* model) {
    if (!model) {
        engine::Log::Error("BlinkTweener on '" + GetSceneObject().Name() + "' has no model to pulse");
        return;
    }
    myRenderer = model->GetComponentInChildren<engine::render::Renderer>(true);
    valveTransform = &model->GetTransform();
    initSize = model->GetTransform().LocalScale();
    // A fresh block also drops any colour set earlier.
    propertyBlock = engine::render::MaterialPropertyBlock();
    propertyBlock.SetFloat(FalloffPowerProperty, RestFalloff);
    ApplyBlock();
    isInitialized = true;
}

void BlinkTweener::StartBlinkEffect() {
    isLooping = true;
    // Ends a cycle still running, so that two sequences do not drive the same values.
    sequence.Kill();
    GetTransform().SetLocalScale(engine::Vector3::One());
    PlayCycle();
}

// Append starts a half and Join runs the scale tween alongside it. A resting scale of 2 goes to
// 2.2 and back to 2.
void BlinkTweener::PlayCycle() {
    const engine::Owner owner = GetOwner();
    auto scaleGetter = [this] {
        auto* t = valveTransform.Get();
        // Falls back to the resting scale once the model is gone.
        return t ? t->LocalScale() : initSize;
    };
    auto scaleSetter = [this](engine::Vector3 s) {
        if (auto* t = valveTransform.Get()) t->SetLocalScale(s);
    };
    auto falloffGetter = [this] { return Falloff(); };
    auto falloffSetter = [this](float v) { SetFalloff(v); };
    sequence = engine::tween::NewSequence(owner);
    sequence
        .Append(engine::tween::To(owner, falloffGetter, falloffSetter, PeakFalloff, HalfCycle).SetEase(Ease::OutSine))
        .Join(
            engine::tween::To(owner, scaleGetter, scaleSetter, initSize * PeakScale, HalfCycle).SetEase(Ease::OutCubic))
        .Append(engine::tween::To(owner, falloffGetter, falloffSetter, RestFalloff, HalfCycle).SetEase(Ease::InSine))
        .Join(engine::tween::To(owner, scaleGetter, scaleSetter, initSize, HalfCycle).SetEase(Ease::InCubic));
    sequence.OnComplete([this] {
        if (isLooping) PlayCycle();
    });
    sequence.Play();
}

void BlinkTweener::StopBlinkEffect() {
    isLooping = false;
    // The sequence itself is left running, which brings scale and falloff back to rest.
    sequence.OnComplete(nullptr);
}

// Writes the value directly as falloff; a running cycle will overwrite it.
void BlinkTweener::SetTintEffect(float percent) {
    SetFalloff(percent);
}

void BlinkTweener::SetPropertyColor(const engine::Color& color, engine::render::PropertyId propertyId) {
    propertyBlock.SetColor(propertyId, color);
    ApplyBlock();
    OnMaterialSet.Raise();
}

void BlinkTweener::SetFalloff(float value) {
    propertyBlock.SetFloat(FalloffPowerProperty, value);
    ApplyBlock();
}

float BlinkTweener::Falloff() const {
    // Before Initialize the block may lack the property, and the resting value stands in.
    return propertyBlock.HasProperty(FalloffPowerProperty) ? propertyBlock.GetFloat(FalloffPowerProperty) : RestFalloff;
}

void BlinkTweener::ApplyBlock() {
    if (auto* renderer = myRenderer.Get()) renderer->SetPropertyBlock(propertyBlock);
}

ENGINE_REGISTER_TYPE(BlinkTweener) {
    r.Name("Sprocklet.Pipes.BlinkTweener")
        .Base<engine::scene::Component>()
        .Interface<Vexo::Services::IThemedBlinkTweener>();
}

}  // namespace Sprocklet::Pipes
