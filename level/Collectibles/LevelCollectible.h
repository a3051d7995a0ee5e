#pragma once
// The coins and keys that level designers place in a segment. A collected item rises, spins and flies
// in screen space to its counter on the in-game HUD; a hidden item stays inactive until revealed.
// `OnCollect` is class-wide: only the current segment's handler listens to it.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleQueries.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "puzzle/Host/ILevelKey.h"

namespace Sprocklet::Game {
class IHudCounter;
}

namespace Sprocklet::Level {

class LevelCollectible : public engine::content::SerializedComponent<LevelCollectible> {
public:
    enum class CollectibleType { None = 0, Coin = 1, Key = 2 };

    static constexpr float ZOffsetOnShow = -10.f;
    // Raised by every collectible of every segment when it is collected.
    static engine::Event<LevelCollectible*>& OnCollect();

    std::shared_ptr<engine::scene::SceneObject> vfxBlueprint;
    std::shared_ptr<engine::scene::SceneObject> revealVfxBlueprint;
    float scaleOnShow = 1.3f;
    bool hidden = false;

    CollectibleType ItemType() const { return itemType; }
    void SetItemType(CollectibleType value) { itemType = value; }
    bool Hidden() const { return hidden; }
    // False reveals the item.
    void SetHidden(bool value);
    bool IsCollected() const { return isCollected; }

    // Back at its start, visible and idling; collectable again after `delay` seconds.
    virtual void ResetState(float delay);
    virtual void Collect();
    virtual void StartIdleAnimation();

protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnDisable() override;
    // The HUD counter of the item's type on the active in-game screen, looked up again at every step
    // (the screen may go while the item flies); null without one.
    Sprocklet::Game::IHudCounter* Counter() const;

    engine::scene::Ref<engine::render::ParticleSystem> vfx;
    engine::scene::Ref<engine::render::ParticleSystem> revealVfx;
    engine::Vector3 originalPosition;
    engine::tween::Sequence collectSequence;
    CollectibleType itemType = CollectibleType::None;
    bool isCollected = true;

private:
    engine::scene::Ref<engine::render::ParticleSystem> CreateEffect(
        const std::shared_ptr<engine::scene::SceneObject>& blueprint, float scale);
    engine::Vector3 LandingViewportPoint() const;
};

class LevelCoin : public engine::content::SerializedComponent<LevelCoin, LevelCollectible>,
                  public engine::render::IParticleCollisionHandler {
public:
    float zOffset = -3.f;

    void OnParticleCollision(engine::scene::SceneObject& other) override;
    // A touching body collects the coin unless it carries a hose end that is resting.
    void OnTriggerBegin2D(engine::physics2d::Collider2D& other) override;
    void Touch(engine::scene::SceneObject& other);

protected:
    void OnWake() override;
};

class LevelKey : public engine::content::SerializedComponent<LevelKey, LevelCollectible>,
                 public Sprocklet::Pipes::ILevelKey {
public:
    engine::scene::Ref<engine::render::ParticleSystem> idleVfx;
    float rotationTime = 3.f;
    engine::tween::Ease rotationEase = engine::tween::Ease::Linear;

    void ResetState(float delay) override;
    void StartIdleAnimation() override;
    // Released by the key pipe once the liquid ran half its length.
    void Fly() override;

protected:
    void OnWake() override;

private:
    engine::scene::Ref<engine::render::TrailRenderer> trailRenderer;
};

ENGINE_DECLARE_TYPE(LevelCollectible::CollectibleType);
ENGINE_DECLARE_TYPE(LevelCollectible);
ENGINE_DECLARE_TYPE(LevelCoin);
ENGINE_DECLARE_TYPE(LevelKey);

}  // namespace Sprocklet::Level
