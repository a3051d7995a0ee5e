/*
 * Turns elapsed time into droplets and recycles those that have died. OnUpdate adds up seconds and
 * calls EmitParticle, which takes a droplet from freeParticles or has MakeParticle clone a new one
 * into particles. Dead droplets return through the shared LiquidParticle::OnComplete event,
 * subscribed in OnWake. Play and Stop only set the flag that OnUpdate tests. MakeParticle and
 * FindContainer are static, so code without a source can use them.
 */
#include "puzzle/Liquids/LiquidSource.h"

#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "puzzle/Host/PuzzleHost.h"
#include "puzzle/Liquids/LiquidParticle.h"
#include "services/DataHub/DataHub.h"

namespace Sprocklet::Pipes {

using engine::Vector3;
using engine::scene::Transform;

namespace {

LiquidData::LiquidColorInfo ColorsOf(LiquidType liquid) {
    auto data = Sprocklet::Data::DataHub::Instance()->LiquidData();
    return data ? data->GetLiquidInfo(liquid) : LiquidData::LiquidColorInfo{};
}

}  // namespace

Transform* LiquidSource::FindContainer(const engine::scene::SceneObject& who) {
    auto host = PuzzleHost::Get();
    Transform* container = host ? host->LiquidContainer() : nullptr;
    if (!container)
        engine::Log::Error("'" + who.Name() + "': no segment liquid container; droplets are made at the scene root");
    return container;
}

// The droplet comes back initialized but not launched; the caller must call Emit.
LiquidParticle* LiquidSource::MakeParticle(const LiquidParticleSystemInfo& info, Transform* container,
                                           Transform& source) {
    if (!info.particle) {
        engine::Log::Error("'" + source.GetSceneObject().Name() + "': no droplet template");
        return nullptr;
    }
    auto& copy = engine::scene::Instantiate(info.particle.get(), container);
    auto* particle = copy.GetComponent<LiquidParticle>();
    if (!particle) {
        engine::Log::Error("Droplet template '" + info.particle->Name() + "' has no LiquidParticle");
        // The component can be checked only on the copy, so a copy without one is removed at once
        // rather than left in the scene.
        engine::scene::DestroyImmediate(&copy);
        return nullptr;
    }
    particle->Initialize(info, ColorsOf(info.liquid), &source);
    return particle;
}

void LiquidSource::OnWake() {
    particlesContainer = FindContainer(GetSceneObject());
    LiquidParticle::OnComplete().Add(GetOwner(), [this](LiquidParticle* particle) { OnParticleComplete(particle); });
}

// The event reports droplets of all sources, so only those found in this source's own list are
// kept. A transferred droplet therefore returns to its maker, not to the source that last emitted
// it.
void LiquidSource::OnParticleComplete(LiquidParticle* particle) {
    for (const auto& mine : particles)
        if (mine.Get() == particle) {
            freeParticles.emplace_back(particle);
            return;
        }
}

bool LiquidSource::IsOnScreen() const {
    const Vector3 position = GetTransform().Position();
    Vector3 viewport;
    auto host = PuzzleHost::Get();
    if (auto matrix = host ? host->MvpSegmentMatrix() : std::nullopt) {
        // Maps clip coordinates from -1..1 to 0..1: x = -1 gives 0 and x = 0.5 gives 0.75.
        const Vector3 clip = matrix->MultiplyPoint(position);
        viewport = {(clip.x + 1.f) * 0.5f, (clip.y + 1.f) * 0.5f, 0.f};
    } else if (auto* camera = host ? host->GameCamera() : nullptr) {
        viewport = camera->WorldToViewportPoint(position);
    } else {
        engine::Log::Warning("LiquidSource '" + GetSceneObject().Name() + "': no view to test; it emits");
        return true;
    }
    return viewport.x >= 0.f && viewport.x <= 1.f && viewport.y >= 0.f && viewport.y <= 1.f;
}

// The screen test runs only here, so a source that moves later keeps its state. Time left in
// secondsSinceEmit from an earlier run still counts.
void LiquidSource::Play() {
    isEmitting = IsOnScreen();
}

void LiquidSource::OnUpdate() {
    if (!isEmitting) return;
    secondsSinceEmit += engine::Time::DeltaTime();
    // At rate 10, 0.09 s gives 0 droplets and the time keeps adding up; 0.25 s gives 2. The count
    // is fixed before the loop, so resetting the time inside does not change it.
    const int count = static_cast<int>(std::floor(secondsSinceEmit * particleSystemInfo.rate));
    // EmitParticle can clear isEmitting, which ends the batch early.
    for (int i = 0; i < count && isEmitting; ++i) {
        EmitParticle();
        secondsSinceEmit = 0.f;
    }
}

void LiquidSource::EmitParticle() {
    // A stored reference may have lost its droplet, so empty ones are discarded until a live one
    // turns up.
    while (!freeParticles.empty()) {
        Ref<LiquidParticle> reused = freeParticles.back();
        freeParticles.pop_back();
        if (auto* particle = reused.Get()) {
            particle->Emit();
            return;
        }
    }
    LiquidParticle* particle = MakeParticle(particleSystemInfo, particlesContainer.Get(), GetTransform());
    if (!particle) {
        // A broken template would log every frame: the source stops instead.
        isEmitting = false;
        return;
    }
    // Only new droplets are added here; a reused one is already in the list.
    particles.emplace_back(particle);
    particle->Emit();
}

// Template, life, scales and gravity stay those of the incoming droplet; only the launch settings
// below are replaced.
void LiquidSource::TransferParticle(LiquidParticle& particle) {
    LiquidParticleSystemInfo info = particle.SourceInfo();
    info.speed = particleSystemInfo.speed;
    info.angleVariance = particleSystemInfo.angleVariance;
    info.spawnRadius = particleSystemInfo.spawnRadius;
    if (converterLiquid != LiquidType::None) {
        info.liquid = converterLiquid;
        // A negative index makes Initialize pick a random base colour.
        if (converterLiquid == LiquidType::Petrol) info.colorIndex = -1;
    }
    particle.Initialize(info, ColorsOf(particleSystemInfo.liquid), &GetTransform());
    particle.Emit();
}

ENGINE_REGISTER_TYPE(LiquidSource::LiquidParticleSystemInfo) {
    using I = LiquidSource::LiquidParticleSystemInfo;
    r.Name("Sprocklet.Pipes.LiquidSource+LiquidParticleSystemInfo");
    r.Field("particle", &I::particle).Field("liquid", &I::liquid).Field("colorIndex", &I::colorIndex);
    r.Field("rate", &I::rate).Field("speed", &I::speed).Field("angleVariance", &I::angleVariance);
    r.Field("life", &I::life).Field("startScale", &I::startScale).Field("endScale", &I::endScale);
    r.Field("spawnRadius", &I::spawnRadius).Field("additionalGravity", &I::additionalGravity);
}

// Only the settings are registered; the lists, the timer and the converter liquid are run-time
// state.
ENGINE_REGISTER_TYPE(LiquidSource) {
    r.Name("Sprocklet.Pipes.LiquidSource").Base<engine::scene::Component>();
    r.Field("particleSystemInfo", &LiquidSource::particleSystemInfo);
}

}  // namespace Sprocklet::Pipes
