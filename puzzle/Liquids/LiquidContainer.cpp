/*
 * Watches a group of droplets and gives them a roaming particle effect and one looping sound.
 * Collect builds two lists once: transforms for the effect and the camera, and droplet components
 * for liquid and speed. OnUpdate then runs two independent timers, one for EmitVfx and one for
 * CheckSound. CheckSound picks the liquid, has LoadSound swap the loop if it changed, and pauses
 * or resumes that loop by average speed.
 */
#include "puzzle/Liquids/LiquidContainer.h"

#include <algorithm>

#include "engine/core/base/Time.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/Liquids/LiquidParticle.h"
#include "services/Data/Levels/SandLevelsData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

using engine::scene::Transform;

namespace {

float Now() {
    return static_cast<float>(engine::Time::UnscaledElapsed());
}

// Walks the tree depth first. An inactive child is left out with everything below it, while the
// skipped transform is left out alone and its children are still visited.
void CollectBelow(const Transform& parent, const Transform* skip, std::vector<engine::scene::Ref<Transform>>& out) {
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        Transform& child = parent.Child(i);
        if (!child.GetSceneObject().ActiveInHierarchy()) continue;
        if (&child != skip) out.emplace_back(&child);
        CollectBelow(child, skip, out);
    }
}

}  // namespace

// Liquids without a case of their own, Fire and Foam among them, share the water loop.
const char* LiquidContainer::LiquidSoundKey(LiquidType liquid) {
    switch (liquid) {
        case LiquidType::Acid:
            return "acid_liquid";
        case LiquidType::Petrol:
            return "petrol_liquid";
        case LiquidType::Waste:
            return "waste_liquid";
        default:
            return "water";
    }
}

void LiquidContainer::OnWake() {
    // Found on waking because Collect needs it to keep the effect's own transform out of the
    // droplet list.
    vfx = GetComponentInChildren<engine::render::ParticleSystem>();
    if (auto data = Sprocklet::Data::DataHub::Instance()->SandLevelsData())
        soundThreshold = data->PlaySoundLiquidSpeed();
}

const std::vector<engine::scene::Ref<Transform>>& LiquidContainer::ParticlesTransforms() {
    Collect();
    return particlesTransforms;
}

void LiquidContainer::OnFirstFrame() {
    Collect();
}

// Runs once, from the first frame or from an earlier ParticlesTransforms call, whichever comes
// first. Droplets added under the container later are not picked up.
void LiquidContainer::Collect() {
    if (collected) return;
    collected = true;
    auto* effect = vfx.Get();
    CollectBelow(GetTransform(), effect ? &effect->GetTransform() : nullptr, particlesTransforms);
    for (LiquidParticle* particle : GetComponentsInChildren<LiquidParticle>()) particles.emplace_back(particle);
    countsByType.clear();
}

void LiquidContainer::OnUpdate() {
    // Also protects EmitVfx, which picks a random index and needs at least one entry.
    if (particlesTransforms.empty()) return;
    const float now = Now();
    if (now - lastEmitTime > vfxTimeGap) {
        // The timer restarts from the current time, not from the missed mark, so a one-second
        // stall leads to one emission and not ten.
        lastEmitTime = now;
        EmitVfx();
    }
    if (now - lastSoundCheckTime > soundCheckTimeGap) {
        lastSoundCheckTime = now;
        CheckSound();
    }
}

void LiquidContainer::EmitVfx() {
    auto* effect = vfx.Get();
    if (!effect) return;
    const auto& picked = particlesTransforms[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(particlesTransforms.size())))];
    auto* droplet = picked.Get();
    // The list keeps entries of destroyed droplets; picking one just skips this emission.
    if (!droplet) return;
    engine::Vector3 at = droplet->Position();
    // Only x and y follow the droplet; the effect keeps its own depth.
    at.z = effect->GetTransform().Position().z;
    effect->GetTransform().SetPosition(at);
    effect->Emit(1);
}

void LiquidContainer::CheckSound() {
    // While muted no loop is loaded, paused or resumed, and the counts stay as they were.
    if (muteSound) return;
    // Recounted in place: a liquid keeps its place in the order once counted.
    for (auto& entry : countsByType) entry.second = 0;
    float speeds = 0.f;
    int tracked = 0;
    for (const auto& ref : particles) {
        auto* particle = ref.Get();
        if (!particle) continue;
        const LiquidType liquid = particle->Liquid();
        auto it = std::find_if(countsByType.begin(), countsByType.end(),
                               [liquid](const auto& entry) { return entry.first == liquid; });
        if (it == countsByType.end())
            countsByType.emplace_back(liquid, 1);
        else
            ++it->second;
        speeds += particle->Velocity();
        ++tracked;
    }
    // With no live droplets the average is 0 and the dominant liquid falls back to Water.
    averageSpeed = tracked > 0 ? speeds / static_cast<float>(tracked) : 0.f;
    LiquidType dominant = LiquidType::Water;
    int best = 0;
    // The strict comparison lets the earlier entry win: Water 4 then Acid 4 gives Water. None is
    // counted like any other liquid here, and as baseLiquidType starts as None, droplets that are
    // mostly None load no loop at first.
    for (const auto& [liquid, count] : countsByType)
        if (count > best) {
            best = count;
            dominant = liquid;
        }
    // Comes before the handle is read, as it may replace it; the pause or resume below then acts
    // on the new loop.
    LoadSound(dominant);
    auto sounds = Vexo::Services::ServicesHub::Instance().Sounds();
    if (!sounds || !liquidSoundWrapper) return;
    // Speeds of 0.02 and 0.1 average 0.06, which is above the default threshold of 0.05, so the
    // loop is heard.
    if (averageSpeed > soundThreshold)
        sounds->Unpause(liquidSoundWrapper);
    else
        sounds->Pause(liquidSoundWrapper);
}

// Does nothing while the liquid stays the same, so the loop is not restarted on every check. On a
// change the old loop is stopped first, so the two don't overlap.
void LiquidContainer::LoadSound(LiquidType liquid) {
    if (liquid == baseLiquidType) return;
    baseLiquidType = liquid;
    auto sounds = Vexo::Services::ServicesHub::Instance().Sounds();
    if (!sounds) return;
    if (liquidSoundWrapper) sounds->Stop(liquidSoundWrapper);
    liquidSoundWrapper = sounds->Play(LiquidSoundKey(liquid));
    // A new loop starts paused, leaving CheckSound to decide by speed whether it is heard.
    if (liquidSoundWrapper) sounds->Pause(liquidSoundWrapper);
}

void LiquidContainer::OnDestroy() {
    particlesTransforms.clear();
    particles.clear();
    // The loop is played by the sound service, so it is stopped here to keep it from outlasting
    // the container.
    if (liquidSoundWrapper)
        if (auto sounds = Vexo::Services::ServicesHub::Instance().Sounds()) sounds->Stop(liquidSoundWrapper);
    liquidSoundWrapper = nullptr;
    countsByType.clear();
}

// Only the two intervals are authored; the speed threshold is taken from the sand-level data on
// waking.
ENGINE_REGISTER_TYPE(LiquidContainer) {
    r.Name("Sprocklet.Pipes.LiquidContainer").Base<engine::scene::Component>();
    r.Field("vfxTimeGap", &LiquidContainer::vfxTimeGap).Field("soundCheckTimeGap", &LiquidContainer::soundCheckTimeGap);
}

}  // namespace Sprocklet::Pipes
