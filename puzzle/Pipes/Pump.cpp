/*
 * Turns the flow state of a tank into its water level, lever, sounds and effects. Waking finds the
 * water material and creates the effect instances that later calls only play or stop.
 * SetWaterFlowActivity moves the level and compares the liquid with finalLiquids, so that list
 * must be filled before the flow arrives for a win to show. Break plays the failure and hangs a
 * spill on the first joint. Scene references and effects are checked before use, so a pump lacking
 * one skips just that part.
 */
#include "puzzle/Pipes/Pump.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Instantiate.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "puzzle/Host/IBreakableObject.h"
#include "puzzle/Liquids/LiquidSource.h"
#include "services/Assets/IAssetServices.h"
#include "services/Assets/VFXAssetService.h"
#include "services/Data/Pipes/PipesData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

using engine::scene::SceneObject;
using Vexo::Services::ServicesHub;

namespace {

void PlaySound(const std::string& key) {
    if (auto sounds = ServicesHub::Instance().Sounds()) sounds->Play(key);
}

// Returns the first material that has the offset property, or null when there is no renderer or no
// match; the callers then leave the water level alone.
std::shared_ptr<engine::render::Material> FindOffsetMaterial(engine::render::MeshRenderer* renderer) {
    if (!renderer) return nullptr;
    for (const auto& material : renderer->GetMaterials())
        if (material && material->HasProperty(Pump::OffsetProperty)) return material;
    return nullptr;
}

}  // namespace

int Pump::isActive() {
    // Hashed on the first call only; later calls return the stored id.
    static const int id = engine::anim::Animator::StringToHash("isActive");
    return id;
}

int Pump::isBroken() {
    static const int id = engine::anim::Animator::StringToHash("isBroken");
    return id;
}

// The water material and the two effect instances are left out because OnWake sets them for each
// pump. A new configuration field must be added to this list, or copies fall back to its default.
Pump::Pump(const Pump& other)
    : SerializedComponent(other),
      leverAnimator(other.leverAnimator),
      tankMeshRenderer(other.tankMeshRenderer),
      winVfxBlueprint(other.winVfxBlueprint),
      failVfxBlueprint(other.failVfxBlueprint),
      vfxSpawnPoint(other.vfxSpawnPoint),
      emptyWaterLevel(other.emptyWaterLevel),
      fullWaterLevel(other.fullWaterLevel),
      fillTime(other.fillTime),
      specialSoundStart(other.specialSoundStart),
      specialSoundComplete(other.specialSoundComplete),
      destructionHandler(other.destructionHandler),
      pumpDirection(other.pumpDirection),
      wowSpriteRenderer(other.wowSpriteRenderer),
      shifts(other.shifts) {}

void Pump::OnWake() {
    Pipe::OnWake();
    waterMaterial = FindOffsetMaterial(tankMeshRenderer.Get());
    // Set without a tween, so the first fill starts from the empty level whatever the material
    // held before.
    if (waterMaterial) waterMaterial->SetFloat(OffsetProperty, emptyWaterLevel);
    if (auto* label = wowSpriteRenderer.Get()) {
        label->GetSceneObject().SetActive(false);
        label->SetSortingOrder(1);
    }
    // Without a spawn point the effects hang on the pump itself.
    engine::scene::Transform* parent = vfxSpawnPoint ? vfxSpawnPoint.Get() : &GetTransform();
    if (winVfxBlueprint) {
        SceneObject& instance = engine::scene::Instantiate(winVfxBlueprint.get(), parent);
        winVfx = instance.GetComponentInChildren<engine::render::ParticleSystem>(true);
        // Keeps the win effect still until a liquid is accepted.
        if (auto* p = winVfx.Get()) p->Stop();
    }
    if (failVfxBlueprint) {
        SceneObject& instance = engine::scene::Instantiate(failVfxBlueprint.get(), parent);
        failVfx = instance.GetComponentInChildren<engine::render::ParticleSystem>(true);
    }
}

void Pump::OnDisable() {
    sequence.Kill();
}

void Pump::SetWaterFlowActivity(bool value, LiquidType liquid) {
    // SetHasActiveWaterFlow passes None, so the first joint's liquid stands in for it. This has to
    // come before the finalLiquids test below.
    if (liquid == LiquidType::None) liquid = LiquidInPipe();
    // Compared before the flag is overwritten further down, so repeating the same value starts no
    // second tween. With the default levels a fill takes the offset from 0.52 down to -0.14 in 0.8
    // seconds: a lower offset is a fuller tank.
    if (value != hasActiveWaterFlow && waterMaterial) {
        PlaySound("convertor_full_up");
        engine::tween::Float(GetOwner(), waterMaterial, OffsetProperty, value ? fullWaterLevel : emptyWaterLevel,
                             fillTime);
    }
    hasActiveWaterFlow = value;
    bool lever = false;
    // Judged on every call, not only on a change, so a pump that is already filled can still win
    // when called with another liquid. An empty list accepts nothing.
    if (value && !finalLiquids.empty() &&
        std::find(finalLiquids.begin(), finalLiquids.end(), liquid) != finalLiquids.end()) {
        auto vibration = ServicesHub::Instance().VibrationService();
        // Two short pulses, each followed by a 0.115 second pause. The callback holds its own copy
        // of the service handle, as it runs after this method has returned.
        engine::tween::NewSequence(GetOwner())
            .AppendCallback([vibration] {
                if (vibration) vibration->PlayVibration(Vexo::Services::HapticType::Selection);
            })
            .AppendInterval(0.115f)
            .SetLoops(2);
        if (!specialSoundStart.empty()) PlaySound(specialSoundStart);
        PlaySound(specialSoundComplete.empty() ? std::string("object_storage_tank_full") : specialSoundComplete);
        if (auto* p = winVfx.Get()) p->Play();
        ShowWinLabel();
        lever = true;
    } else if (auto* p = winVfx.Get()) {
        p->Stop();
    }
    // Reached on all paths, so the lever goes back when the flow stops or the liquid is not
    // accepted.
    if (auto* a = leverAnimator.Get()) a->SetBool(isActive(), lever);
}

void Pump::ShowWinLabel() {
    engine::render::SpriteRenderer* label = wowSpriteRenderer.Get();
    if (!label) return;
    // Stays at its default when the direction has no entry, as with None in the default table. For
    // Down, a pump at (2, 3, 0) puts its label at (2, -3, -2).
    engine::Vector3 shift;
    if (auto it = shifts.find(pumpDirection); it != shifts.end())
        shift = it->second;
    else
        engine::Log::Error("Pump '" + GetSceneObject().Name() +
                           "': no label offset for its direction; the label sits on it");
    engine::scene::Transform& t = label->GetTransform();
    t.SetPosition(GetTransform().Position() + shift);
    t.SetEulerAngles({0.f, 0.f, static_cast<float>(engine::Random::Range(-30, 30))});
    // Starts at zero size, since the sequence below grows the label from its current scale.
    t.SetLocalScale({0.f, 0.f, 0.f});
    // Without data or labels the renderer keeps the sprite it already has.
    if (auto data = Sprocklet::Data::DataHub::Instance()->PipesData(); data && !data->FinalLabels().empty()) {
        const auto& labels = data->FinalLabels();
        label->SetSprite(labels[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(labels.size())))]);
    }
    label->GetSceneObject().SetActive(true);
    const float s = engine::Random::Range(1.2f, 1.3f);
    // The callback runs after the animation, so it holds a reference it can test rather than a raw
    // pointer to a label that may be gone by then.
    engine::scene::Ref<engine::render::SpriteRenderer> labelRef(label);
    // Both tweens start together, but the second waits a second: the label grows from 0 to 0.5 s,
    // holds until 1 s and shrinks until 1.5 s. Only then is its object switched off.
    engine::tween::NewSequence(GetOwner())
        .Append(engine::tween::Scale(t, engine::Vector3(s, s, s), 0.5f).SetEase(engine::tween::Ease::OutBounce))
        .Join(engine::tween::Scale(t, engine::Vector3(0.f, 0.f, 0.f), 0.5f)
                  .SetEase(engine::tween::Ease::Linear)
                  .SetDelay(1.f))
        .OnComplete([labelRef] {
            if (auto* l = labelRef.Get()) l->GetSceneObject().SetActive(false);
        });
}

void Pump::Break() {
    PlaySound("object_storage_tank_bad_connect");
    if (SceneObject* handler = destructionHandler.Get())
        if (auto* breakable = handler->GetComponent<IBreakableObject>()) breakable->Break();
    if (auto* a = leverAnimator.Get()) a->SetBool(isBroken(), true);
    if (auto* p = failVfx.Get()) p->Play(true);
    if (auto* p = winVfx.Get()) p->Stop();
    // The spill takes its liquid and connector type from the first joint. A pump without joints
    // stops here, with the sound, the shattered model and the fail effect already started.
    BaseConnector* joint = Connectors.empty() ? nullptr : Connectors.front().Get();
    if (!joint) return;
    auto assets = ServicesHub::Instance().AssetServices();
    Sprocklet::Data::Blueprint spill =
        assets ? assets->VFXService().LoadWaterEffect(joint->Liquid(), joint->ConnectorType()) : nullptr;
    if (!spill) return;
    SceneObject& instance = engine::scene::Instantiate(spill.get(), &joint->GetTransform());
    // Only z is replaced; the blueprint's own x and y angles are kept, relative to the joint the
    // spill hangs on.
    engine::Vector3 euler = instance.GetTransform().LocalEulerAngles();
    euler.z = 90.f;
    instance.GetTransform().SetLocalEulerAngles(euler);
    if (auto* source = instance.GetComponentInChildren<LiquidSource>()) source->Play();
    if (auto* p = instance.GetComponentInChildren<engine::render::ParticleSystem>()) p->Play(false);
}

// Holds configuration only: the material and effect instances found at wake-up are not registered,
// as OnWake sets them again.
ENGINE_REGISTER_TYPE(Pump) {
    using P = Pump;
    r.Name("Sprocklet.Pipes.Pump").Base<Pipe>();
    r.Field("leverAnimator", &P::leverAnimator).Field("tankMeshRenderer", &P::tankMeshRenderer);
    r.Field("winVfxBlueprint", &P::winVfxBlueprint).Field("failVfxBlueprint", &P::failVfxBlueprint);
    r.Field("vfxSpawnPoint", &P::vfxSpawnPoint).Field("emptyWaterLevel", &P::emptyWaterLevel);
    r.Field("fullWaterLevel", &P::fullWaterLevel).Field("fillTime", &P::fillTime);
    r.Field("specialSoundStart", &P::specialSoundStart).Field("specialSoundComplete", &P::specialSoundComplete);
    r.Field("destructionHandler", &P::destructionHandler).Field("pumpDirection", &P::pumpDirection);
    r.Field("wowSpriteRenderer", &P::wowSpriteRenderer);
}

}  // namespace Sprocklet::Pipes
