#pragma once
// A droplet emitter inside spout and finish effects. Play starts it only when it is on screen; while
// emitting it makes floor(seconds x rate) droplets a frame (the fraction left over is dropped), reusing
// its own switched-off droplets first. Funnels hand collected droplets to it (TransferParticle).
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "services/Data/DataLookup.h"
#include "services/Data/Pipes/LiquidData.h"
#include "services/Data/Pipes/PipeTypes.h"

namespace Sprocklet::Pipes {

class LiquidParticle;

class LiquidSource : public engine::content::SerializedComponent<LiquidSource> {
public:
    template <class T>
    using Ref = engine::scene::Ref<T>;

    // The emission settings a droplet is made with.
    struct LiquidParticleSystemInfo {
        Sprocklet::Data::Blueprint particle;
        LiquidType liquid = LiquidType::None;
        // Negative: a random base colour per droplet.
        int colorIndex = 0;
        float rate = 0.f;
        float speed = 0.f;
        // Full width of the spread of the start direction, degrees.
        float angleVariance = 0.f;
        // 0 or +infinity: the droplet never dies.
        float life = 0.f;
        float startScale = 0.f;
        float endScale = 0.f;
        float spawnRadius = 0.f;
        float additionalGravity = 0.f;
    };

    Ref<engine::scene::Transform> particlesContainer;
    LiquidParticleSystemInfo particleSystemInfo;
    std::vector<Ref<LiquidParticle>> particles;
    // Switched-off droplets this source made, reused last in first out.
    std::vector<Ref<LiquidParticle>> freeParticles;
    bool isEmitting = false;
    float secondsSinceEmit = 0.f;
    LiquidType converterLiquid = LiquidType::None;

    void SetConverterLiquid(LiquidType value) { converterLiquid = value; }
    // Emits from now on when the source is on screen (through the segment's matrix when the level has
    // one, else the game camera); otherwise it stays silent until Play is called again.
    void Play();
    // Ends the emission; droplets in flight go on.
    void Stop() { isEmitting = false; }
    // Re-emits a droplet another source made, with this source's speed, spread and spawn radius (and
    // its converter liquid, when set). The droplet stays on its maker's lists.
    void TransferParticle(LiquidParticle& particle);
    bool IsEmitting() const { return isEmitting; }

    // The segment's droplet parent (null, logged, outside a segment).
    static engine::scene::Transform* FindContainer(const engine::scene::SceneObject& who);
    // Makes one droplet from a template under `container`; null (logged) when the template has no droplet.
    static LiquidParticle* MakeParticle(const LiquidParticleSystemInfo& info, engine::scene::Transform* container,
                                        engine::scene::Transform& source);

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void EmitParticle();
    void OnParticleComplete(LiquidParticle* particle);
    bool IsOnScreen() const;
};
ENGINE_DECLARE_TYPE(LiquidSource);
ENGINE_DECLARE_TYPE(LiquidSource::LiquidParticleSystemInfo);

}  // namespace Sprocklet::Pipes
