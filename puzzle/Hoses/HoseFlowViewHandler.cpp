/*
 * Shows liquid in a hose by moving the two edges of a filled stretch on the rope's material. A
 * fill sends one edge across the tube and a drain sends the other after it, so the stretch closes
 * again at the far side. Both must be given connectors of the same direction for the edges to
 * meet. AwakeSetup comes first, as it supplies the material and the particle systems; without a
 * material the shader writes are skipped.
 */
#include "puzzle/Hoses/HoseFlowViewHandler.h"

#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "puzzle/Hoses/ElasticRopeController.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Hoses/HoseParticleSystem.h"
#include "services/Data/Pipes/PipesData.h"
#include "services/DataHub/DataHub.h"

namespace Sprocklet::Pipes {

ENGINE_REGISTER_TYPE(HoseFlowViewHandler) {
    r.Name("Sprocklet.Pipes.HoseFlowViewHandler").Base<BaseFlowViewHandler>();
}

void HoseFlowViewHandler::AwakeSetup(ElasticRopeController* ropeController) {
    // Emptied first so that a repeated set-up does not list a particle system twice.
    particleSystems.clear();
    for (HoseParticleSystem* system : GetComponentsInChildren<HoseParticleSystem>()) {
        system->Initialize(ropeController);
        particleSystems.emplace_back(system);
    }
    if (ropeController) {
        material = ropeController->RopeMaterial();
    } else {
        engine::Log::Error("HoseFlowViewHandler '" + GetSceneObject().Name() +
                           "': no rope to draw on; the liquid is not shown");
    }
    if (material) material->SetColor(WaveColorHash, engine::Color(1.f, 1.f, 1.f, 1.f));
    CustomReset();
}

bool HoseFlowViewHandler::IsReversed(const BaseConnector* connector) {
    // Null, or a connector that is not a HoseConnector, counts as not reversed.
    const auto* hose = dynamic_cast<const HoseConnector*>(connector);
    return hose && hose->IsMovableConnector();
}

void HoseFlowViewHandler::SetFloat(int property, float value) {
    if (material) material->SetFloat(property, value);
}

void HoseFlowViewHandler::RunFront(int property, float from, float to, int flag, float duration) {
    // The previous run is not killed: it runs to its end, and its end clears its own flag.
    SetFloat(flag, 1.f);
    // The callbacks hold a scene reference instead of `this`, so they do nothing once the view is
    // gone.
    engine::scene::Ref<HoseFlowViewHandler> self = this;
    tweenSequence = engine::tween::NewSequence(GetOwner());
    tweenSequence.Append(engine::tween::To(
                             GetOwner(), [from] { return from; },
                             [self, property](float value) {
                                 if (HoseFlowViewHandler* v = self.Get()) v->SetFloat(property, value);
                             },
                             to, duration)
                             .SetEase(engine::tween::Ease::Linear));
    tweenSequence.OnComplete([self, flag] {
        if (HoseFlowViewHandler* v = self.Get()) v->SetFloat(flag, 0.f);
    });
}

void HoseFlowViewHandler::FillPipe(BaseConnector* connector, BaseConnector::LiquidType liquidType, float duration) {
    const bool reversed = IsReversed(connector);
    for (const auto& system : particleSystems)
        if (HoseParticleSystem* s = system.Get()) s->Play(reversed);
    SetColorForLiquidType(liquidType);
    // The front covers 1.12 tube lengths, from -0.06 to 1.06, so a 2 s fill moves at 0.56 per
    // second.
    const float in = -WaveGap, out = 1.f + WaveGap;
    // Both edges are first put on the entry side, which makes the stretch empty, and then one
    // crosses. Reversed, both begin at 1.06 and the start edge runs down; halfway it is at 0.5 and
    // the stretch covers 0.5 to 1.06.
    if (reversed) {
        SetFloat(WaterStartHash, out);
        SetFloat(WaterEndHash, out);
        RunFront(WaterStartHash, out, in, IsFillingHash, duration);
    } else {
        SetFloat(WaterStartHash, in);
        SetFloat(WaterEndHash, in);
        RunFront(WaterEndHash, in, out, IsFillingHash, duration);
    }
    BaseFlowViewHandler::FillPipe(connector, liquidType, duration);
}

void HoseFlowViewHandler::ReleasePipe(BaseConnector* connector, float duration) {
    const bool reversed = IsReversed(connector);
    for (const auto& system : particleSystems)
        if (HoseParticleSystem* s = system.Get()) s->Stop();
    // The edge that stayed behind during the fill now crosses: in the normal direction the start
    // goes from -0.06 to 1.06, where the end already waits.
    const float in = -WaveGap, out = 1.f + WaveGap;
    // The tail follows the head: the liquid leaves the tube at the far end.
    if (reversed)
        RunFront(WaterEndHash, out, in, IsEmptyingHash, duration);
    else
        RunFront(WaterStartHash, in, out, IsEmptyingHash, duration);
}

void HoseFlowViewHandler::CustomReset() {
    // The run is killed before the values are written, or its next step would overwrite them. The
    // flags are then cleared by hand and not left to the run's completion.
    tweenSequence.Kill();
    tweenSequence = {};
    SetFloat(WaterStartHash, -WaveGap);
    SetFloat(WaterEndHash, -WaveGap);
    SetFloat(IsFillingHash, 0.f);
    SetFloat(IsEmptyingHash, 0.f);
    for (const auto& system : particleSystems)
        if (HoseParticleSystem* s = system.Get()) {
            // An emptied hose sends nothing more along the tube.
            s->Stop();
            s->Reset();
        }
}

void HoseFlowViewHandler::SetColorForLiquidType(BaseConnector::LiquidType liquidType) {
    // Without a material, data hub or pipes data the previous colours stay.
    if (!material) return;
    auto hub = Sprocklet::Data::DataHub::Instance();
    std::shared_ptr<PipesData> data = hub ? hub->PipesData() : nullptr;
    if (!data) return;
    const PipesData::LiquidColorSettings s = data->GetPipeLiquidColor(liquidType);
    material->SetColor(WaterColorHash, s.coreColor);
    material->SetColor(WaterBorderColorHash, s.borderColor);
    // An empty list leaves the material's colour array as it was; the flag below is written either
    // way.
    if (!s.coreColors.empty()) {
        std::vector<engine::Vector4> colors;
        colors.reserve(s.coreColors.size());
        for (const engine::Color& c : s.coreColors) colors.emplace_back(c.r, c.g, c.b, c.a);
        material->SetVectorArray(WaterColorsHash, std::move(colors));
    }
    material->SetFloat(MultipleColorsHash, s.hasMultipleColors ? 1.f : 0.f);
}

void HoseFlowViewHandler::OnDestroy() {
    tweenSequence.Kill();
}

}  // namespace Sprocklet::Pipes
