#pragma once
// One droplet: a sprite pair with a 2D rigid body on the "Water" layer, coloured from its liquid's
// colours, with an optional trail. Mortal droplets shrink or grow over their life and switch off at its
// end; endless ones get extra gravity and start again at their source when they fall below minY.
#include <optional>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Color.h"
#include "engine/core/meta/Event.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Ref.h"
#include "puzzle/Liquids/LiquidSource.h"

namespace Sprocklet::Pipes {

class LiquidParticle : public engine::content::SerializedComponent<LiquidParticle> {
public:
    template <class T>
    using Ref = engine::scene::Ref<T>;
    using Info = LiquidSource::LiquidParticleSystemInfo;

    // Raised whenever any droplet is switched off.
    static engine::Event<LiquidParticle*>& OnComplete();

    float alphaMultiplier = 1.f;
    Ref<engine::scene::Transform> trail;
    float minTrailSpeed = 0.35f;
    float maxTrailScale = 5.f;
    float minY = -100.f;
    Ref<engine::render::SpriteRenderer> mainRenderer;
    Ref<engine::render::SpriteRenderer> volumeRenderer;
    Info sourceInfo;
    Ref<engine::physics2d::Rigidbody2D> rigidBody;
    Ref<engine::scene::Transform> sourceTransform;
    bool isActive = false;
    float life = 0.f;
    Ref<engine::render::SpriteRenderer> trailRenderer;
    engine::Color color;
    bool infinite = false;
    std::optional<engine::render::MaterialPropertyBlock> propBlock;

    const Info& SourceInfo() const { return sourceInfo; }
    float Velocity() const;
    LiquidType Liquid() const { return sourceInfo.liquid; }

    // Takes the settings and colours and the source it is (re)emitted from. An empty colour list gives a
    // white droplet and an error.
    void Initialize(const Info& info, const LiquidData::LiquidColorInfo& colorInfo, engine::scene::Transform* source);
    // Starts it at its source: age 0, switched on, a start velocity and a random point of the spawn area.
    void Emit();

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void UpdateTrail(const engine::Vector2& velocity);
    void SwitchOff();
};
ENGINE_DECLARE_TYPE(LiquidParticle);

}  // namespace Sprocklet::Pipes
