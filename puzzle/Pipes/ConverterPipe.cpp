/*
 * Drives the tank, animator and outlet effect of a converter from its flow state. OnWake finds the
 * water material and adds the effect controller; SetHasActiveWaterFlow then tweens the level and
 * passes the new state to SetLiquidEffectState, which looks among the neighbours for the pipe that
 * feeds the converter. The neighbour records it reads come from the connection events handled in
 * Pipe.
 */
#include "puzzle/Pipes/ConverterPipe.h"

#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/RenderTweens.h"
#include "services/Assets/IAssetServices.h"
#include "services/Assets/VFXAssetService.h"
#include "services/Data/Pipes/PipesData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

int ConverterPipe::isActive() {
    static const int id = engine::anim::Animator::StringToHash("isActive");
    return id;
}

// The water material, effect controller and fill callback are not taken over: OnWake sets up the
// first two for the copy, and the callback has to be assigned again.
ConverterPipe::ConverterPipe(const ConverterPipe& other)
    : SerializedComponent(other),
      animator(other.animator),
      tankMeshRenderer(other.tankMeshRenderer),
      emptyWaterLevel(other.emptyWaterLevel),
      fullWaterLevel(other.fullWaterLevel) {}

void ConverterPipe::OnWake() {
    Pipe::OnWake();
    engine::render::MeshRenderer* tank = tankMeshRenderer.Get();
    // Without a tank renderer no effect controller is added either, so SetLiquidEffectState does
    // nothing on such a pipe.
    if (!tank) return;
    for (const auto& material : tank->GetMaterials())
        if (material && material->HasProperty(OffsetProperty)) {
            // The first material with the offset property is the water; later ones are ignored.
            waterMaterial = material;
            break;
        }
    if (waterMaterial) waterMaterial->SetFloat(OffsetProperty, emptyWaterLevel);
    auto& effect = GetSceneObject().AddComponent<ConverterLiquidEffectController>();
    liquidEffectController = &effect;
    if (auto data = Sprocklet::Data::DataHub::Instance()->PipesData())
        effect.SetEndColor(data->GetConverterLiquidEffectColor(liquidConverter));
}

void ConverterPipe::SetHasActiveWaterFlow(bool value) {
    if (value != hasActiveWaterFlow) {
        if (waterMaterial) {
            auto data = Sprocklet::Data::DataHub::Instance()->PipesData();
            const float speed = data && data->WaterSpeed() > 0.f ? data->WaterSpeed() : 2.f;
            // The tank takes as long as the liquid needs for the pipe's length: length 3 at speed
            // 2 gives 1.5 s. A missing or non-positive speed falls back to 2, which also keeps the
            // division valid.
            const float duration = Length() / speed;
            engine::tween::Float(GetOwner(), waterMaterial, OffsetProperty, value ? fullWaterLevel : emptyWaterLevel,
                                 duration)
                .SetEase(engine::tween::Ease::InOutSine)
                .OnComplete([this] {
                    if (tankFillCallback) tankFillCallback();
                });
            if (auto vibration = Vexo::Services::ServicesHub::Instance().VibrationService())
                vibration->PlayVibration(Vexo::Services::HapticType::LightImpact, duration);
        }
        // The new state goes in as an argument because hasActiveWaterFlow still holds the old one
        // here; it is stored only after the comparison and these steps.
        SetLiquidEffectState(value);
    }
    hasActiveWaterFlow = value;
    if (auto* a = animator.Get()) a->SetBool(isActive(), value);
}

void ConverterPipe::SetLiquidEffectState(bool isEnabled) {
    ConverterLiquidEffectController* effect = liquidEffectController.Get();
    if (!effect) return;
    // The first neighbour with active flow decides alone: either the effect starts from its
    // liquid, or the loop ends and the effect is stopped. With no flowing neighbour it is stopped
    // too.
    for (const auto& ref : NearPipes) {
        Pipe* near = ref.Get();
        if (!near || !near->HasActiveWaterFlow()) continue;
        // The two lookups mirror each other: the first gives the neighbour's joint, which carries
        // the incoming liquid, the second this converter's own joint, where the effect is placed.
        BaseConnector* incomingJoint = GetNearConnector(near);
        BaseConnector* inlet = near->GetNearConnector(this);
        const LiquidType incoming = incomingJoint ? incomingJoint->Liquid() : LiquidType::None;
        if (incoming != LiquidType::None && isEnabled && inlet) {
            effect->SpawnVfx(&inlet->GetTransform(), incoming);
            return;
        }
        break;
    }
    effect->StopVfx();
}

// Picks the icon by liquidConverter, not by the liquid in the joints as Pipe does. With None or no
// asset service, the old icon is still removed and none replaces it.
void ConverterPipe::SetLiquidVisuial() {
    auto assets = Vexo::Services::ServicesHub::Instance().AssetServices();
    Sprocklet::Data::Blueprint icon =
        liquidConverter == LiquidType::None || !assets ? nullptr : assets->VFXService().LoadLiquidIcon(liquidConverter);
    RemoveLiquidVisual();
    if (!icon) return;
    engine::scene::SceneObject& instance =
        engine::scene::Instantiate(icon.get(), GetTransform().Position() + engine::Vector3(0, 0, -5),
                                   engine::Quaternion::Identity(), &GetTransform());
    liquidIcon = &instance;
}

ENGINE_REGISTER_TYPE(ConverterPipe) {
    r.Name("Sprocklet.Pipes.ConverterPipe").Base<Pipe>();
    r.Field("animator", &ConverterPipe::animator)
        .Field("tankMeshRenderer", &ConverterPipe::tankMeshRenderer)
        .Field("emptyWaterLevel", &ConverterPipe::emptyWaterLevel)
        .Field("fullWaterLevel", &ConverterPipe::fullWaterLevel);
}

}  // namespace Sprocklet::Pipes
