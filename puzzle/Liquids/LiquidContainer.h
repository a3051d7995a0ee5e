#pragma once
// The parent of a segment's droplets. It tracks the droplets present on its first frame, sprinkles its
// effect over a random one every vfxTimeGap and, every soundCheckTimeGap, plays the loop of the liquid
// most of them carry, paused while they move slower than the threshold. All on unscaled time.
#include <map>
#include <utility>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "services/Data/Pipes/PipeTypes.h"
#include "services/Interfaces/ISoundsService.h"

namespace Sprocklet::Pipes {

class LiquidParticle;

class LiquidContainer : public engine::content::SerializedComponent<LiquidContainer> {
public:
    template <class T>
    using Ref = engine::scene::Ref<T>;

    float vfxTimeGap = 0.1f;
    float soundCheckTimeGap = 0.1f;
    Vexo::Services::ISoundsService::AudioHandle liquidSoundWrapper;
    LiquidType baseLiquidType = LiquidType::None;
    // Per liquid, in the order each liquid was first counted: a tie goes to the earlier one.
    std::vector<std::pair<LiquidType, int>> countsByType;
    std::vector<Ref<engine::scene::Transform>> particlesTransforms;
    std::vector<Ref<LiquidParticle>> particles;
    Ref<engine::render::ParticleSystem> vfx;
    float lastEmitTime = 0.f;
    float lastSoundCheckTime = 0.f;
    float soundThreshold = 0.05f;
    float averageSpeed = 0.f;
    bool muteSound = false;

    // The tracked droplet transforms, collected on first use.
    const std::vector<Ref<engine::scene::Transform>>& ParticlesTransforms();
    bool MuteSound() const { return muteSound; }
    void SetMuteSound(bool value) { muteSound = value; }

    // The liquid loop's key.
    static const char* LiquidSoundKey(LiquidType liquid);

protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Collect();
    void EmitVfx();
    void CheckSound();
    void LoadSound(LiquidType liquid);

    bool collected = false;
};
ENGINE_DECLARE_TYPE(LiquidContainer);

}  // namespace Sprocklet::Pipes
