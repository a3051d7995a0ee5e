/*
 * Animates a connector skin and writes the theme's material values to it. Tint, shadow value and
 * colour all go through one property block, which is read back from the renderer before it is
 * changed. The blink is a single sequence that restarts itself: a new start kills the old one, a
 * stop lets the current pulse run out, and disabling the component cuts it short.
 */
#include "puzzle/Hoses/HoseConnectorTweener.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "services/Assets/IAssetServices.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

namespace tw = engine::tween;
using engine::Vector3;

namespace {
constexpr const char* FalloffPower = "_FalloffPower";
constexpr float PulseHalf = 0.5f;
}  // namespace

void HoseConnectorTweener::OnWake() {
    myRenderer = GetComponentInChildren<engine::render::Renderer>(true);
    SetTintEffect(1.f);
}

void HoseConnectorTweener::SetBlockFloat(const char* name, float value) {
    engine::render::Renderer* renderer = myRenderer.Get();
    if (!renderer) return;
    // Reading the current block first means that writing it back changes one value and keeps the
    // rest, such as an outline colour set earlier.
    renderer->GetPropertyBlock(propertyBlock);
    propertyBlock.SetFloat(name, value);
    renderer->SetPropertyBlock(propertyBlock);
}

void HoseConnectorTweener::SetTintEffect(float percent) {
    SetBlockFloat(FalloffPower, percent);
}

void HoseConnectorTweener::StartBlinkEffect() {
    // The star is made on the first blink and reused after that. If it fails to load, the pulse
    // still runs and the next start tries again.
    if (!VFXStarEffect) {
        auto assets = Vexo::Services::ServicesHub::Instance().AssetServices();
        if (auto star = assets->VFXService().LoadVFXEffect("ConnectorStar")) {
            engine::scene::SceneObject& instance = engine::scene::Instantiate(star.get(), &GetTransform());
            instance.GetTransform().Translate(Vector3(-1.f, 0.f, -5.f), engine::scene::Space::World);
            VFXStarEffect = &instance;
        }
    }
    if (engine::scene::SceneObject* star = VFXStarEffect.Get())
        if (auto* particles = star->GetComponentInChildren<engine::render::ParticleSystem>()) particles->Play(true);

    // A killed pulse can leave the scale anywhere up to 1.2, and the scale tweens below name just
    // their end values, so the scale is put back to 1 first.
    sequence.Kill();
    engine::scene::Transform& t = GetTransform();
    t.SetLocalScale(Vector3::One());
    // The end value follows from the start: 1 runs to 2, anything else runs to 1.
    auto tint = [this](float from) {
        return tw::To(
            GetOwner(), [from] { return from; }, [this](float v) { SetTintEffect(v); }, from == 1.f ? 2.f : 1.f,
            PulseHalf);
    };
    sequence = tw::NewSequence(GetOwner());
    sequence.Append(tint(1.f).SetEase(tw::Ease::OutSine))
        .Join(tw::Scale(t, Vector3(1.2f, 1.2f, 1.2f), PulseHalf).SetEase(tw::Ease::OutCubic))
        .Append(tint(2.f).SetEase(tw::Ease::InSine))
        .Join(tw::Scale(t, Vector3::One(), PulseHalf).SetEase(tw::Ease::InCubic));
    // Looping through the completion callback lets StopBlinkEffect end the loop by removing it: a
    // stop 0.3 s into a pulse still plays the remaining 0.7 s.
    sequence.OnComplete([this] { sequence.Restart(); });
    sequence.Play();
}

void HoseConnectorTweener::StopBlinkEffect() {
    if (!sequence.IsActive()) return;
    sequence.OnComplete(nullptr);
    if (engine::scene::SceneObject* star = VFXStarEffect.Get())
        if (auto* particles = star->GetComponentInChildren<engine::render::ParticleSystem>()) particles->Stop(true);
}

void HoseConnectorTweener::OnDisable() {
    sequence.Kill();
}

// A null material keeps the current one while the colour is still written, which SetOutlineColor
// relies on. The event is raised even without a renderer.
void HoseConnectorTweener::SetMaterial(std::shared_ptr<engine::render::Material> mat, const engine::Color& col,
                                       int id) {
    engine::render::Renderer* renderer = myRenderer.Get();
    if (renderer) {
        if (mat) renderer->SetSharedMaterial(std::move(mat));
        renderer->GetPropertyBlock(propertyBlock);
        propertyBlock.SetColor(id, col);
        renderer->SetPropertyBlock(propertyBlock);
    }
    OnMaterialSet.Raise();
}

void HoseConnectorTweener::SetMaterial(const std::shared_ptr<engine::render::Material>& material) {
    if (engine::render::Renderer* renderer = myRenderer.Get(); renderer && material)
        renderer->SetSharedMaterial(material);
}

void HoseConnectorTweener::SetOutlineColor(const engine::Color& color) {
    SetMaterial(nullptr, color, engine::render::Shader::PropertyToID("_OutlineColor"));
}

void HoseConnectorTweener::SetShadowYPos(float shadowYPos) {
    SetBlockFloat("_OutlineRange", shadowYPos);
}

ENGINE_REGISTER_TYPE(HoseConnectorTweener) {
    r.Name("Sprocklet.Pipes.HoseConnectorTweener")
        .Base<engine::scene::Component>()
        .Interface<Vexo::Services::IThemedHoseConnector>();
}

}  // namespace Sprocklet::Pipes
