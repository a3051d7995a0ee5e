/*
 * Runs at most one coloured particle effect for a converter. SpawnVfx stops the current effect,
 * builds a gradient from the incoming liquid's colour to endColor, and instantiates and plays the
 * effect under the given root; StopVfx ends it, with vfx as the link between the two. endColor has
 * to be set before SpawnVfx, because the gradient is fixed at spawn time.
 */
#include "puzzle/Pipes/ConverterLiquidEffectController.h"

#include "engine/anim/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "puzzle/Host/IParticlesColorSetter.h"
#include "services/Data/Pipes/PipesData.h"
#include "services/DataHub/DataHub.h"

namespace Sprocklet::Pipes {

void ConverterLiquidEffectController::SpawnVfx(engine::scene::Transform* root, LiquidType liquid) {
    auto data = Sprocklet::Data::DataHub::Instance()->PipesData();
    // Returns before StopVfx, so a call without data or root leaves a running effect untouched.
    if (!data || !root) return;
    // One effect at a time: a second spawn would otherwise leave the first running for good.
    StopVfx();
    Sprocklet::Data::Blueprint effect = data->Effect();
    if (!effect) {
        engine::Log::Error("PipesData: the converter effect is not set");
        return;
    }
    const engine::Color startColor = data->GetConverterLiquidEffectColor(liquid);
    std::vector<engine::anim::GradientColorKey> colors;
    // Start times 0 and 0.3 with end times 0.7 and 1 would hold the liquid's colour up to 0.3,
    // blend until 0.7 and hold endColor after that.
    for (float t : data->StartColorValues()) colors.push_back({startColor, t});
    for (float t : data->EndColorValues()) colors.push_back({endColor, t});
    engine::anim::Gradient gradient;
    gradient.SetKeys(std::move(colors), {{1.f, 0.f}, {1.f, 1.f}});

    engine::scene::SceneObject& instance = engine::scene::Instantiate(effect.get(), root);
    engine::scene::Transform& t = instance.GetTransform();
    engine::Vector3 euler = t.LocalEulerAngles();
    euler.z = 180.f;
    t.SetLocalEulerAngles(euler);
    engine::Vector3 position = t.LocalPosition();
    position.y = data->EffectOffset();
    t.SetLocalPosition(position);
    vfx = &instance;
    for (auto* particles : instance.GetComponentsInChildren<engine::render::ParticleSystem>()) particles->Play(false);
    for (auto* setter : instance.GetComponentsInChildren<IParticlesColorSetter>()) setter->SetGradient(gradient);
}

void ConverterLiquidEffectController::StopVfx() {
    engine::scene::SceneObject* instance = vfx.Get();
    if (!instance) return;
    for (auto* particles : instance->GetComponentsInChildren<engine::render::ParticleSystem>()) particles->Stop(false);
    // The delay lets particles already in the air live out. The handle is cleared at once, so a
    // spawn within those 2 s starts a new effect without touching this one.
    engine::scene::Destroy(instance, 2.f);
    vfx = nullptr;
}

ENGINE_REGISTER_TYPE(ConverterLiquidEffectController) {
    r.Name("Sprocklet.Pipes.ConverterLiquidEffectController").Base<engine::scene::Component>();
}

}  // namespace Sprocklet::Pipes
