#pragma once
// On the coin emitter of a dungeon segment: keeps the particle trigger's collider slots on the
// newest carts' core colliders and turns every coin particle that enters one into one hit of that
// cart (the particle disappears either way). Switches itself off outside dungeon segments.
#include <array>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/base/Lifetime.h"
#include "engine/render/ParticleQueries.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

class CoinsCart;
namespace engine::physics3d {
class Collider;
}

class CoinTriggerController : public engine::content::SerializedComponent<CoinTriggerController>,
                              public engine::render::IParticleTriggerHandler {
public:
    static constexpr int MaxOverlaps = 10;

    engine::scene::Ref<engine::render::ParticleSystem> system;

    const std::vector<engine::scene::Ref<engine::physics3d::Collider>>& ActiveColliders() const {
        return activeColliders;
    }
    void OnParticleTrigger() override;

    CoinTriggerController() = default;
    CoinTriggerController(const CoinTriggerController&) = delete;  // cloned from its registered fields

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    void UpdateColliders();

    std::array<engine::physics3d::Collider*, MaxOverlaps> collisionResults{};
    std::vector<engine::scene::Ref<engine::physics3d::Collider>> activeColliders;
    std::unique_ptr<engine::LifetimeAnchor> enabledSubscriptions;
};
ENGINE_DECLARE_TYPE(CoinTriggerController);
