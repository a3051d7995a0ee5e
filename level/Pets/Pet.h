#pragma once
// The component on a pet's template. In the lobby and on unlock screens it wanders around a centre
// as a damped physical point with an occasional back flip; in a segment it reveals the hidden coins,
// flying to each of them (the very first time) or flying off the screen shooting a bolt at each.
// Every tween, bolt and delayed step is owned by the pet's object.
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"

namespace Sprocklet::Level {
class LevelCollectible;
}
namespace Sprocklet::Data {
class PetsData;
}

class Pet : public engine::content::SerializedComponent<Pet> {
public:
    enum class PetState { None = 0, FlyingAround = 1, ShootingCoins = 2, PuttingCoins = 3 };

    // A damped point moved once per physics step by the steering force.
    struct PetPhysicPoint {
        engine::Vector3 position;
        engine::Vector3 force;
        engine::Vector3 velocity;
        engine::Vector3 acceleration;
        float damping = 0.98f;

        void Update();
    };

    engine::scene::Ref<engine::render::ParticleSystem> trailVFX;
    engine::scene::Ref<engine::render::TrailRenderer> trailRenderer;
    bool isOnUnlockScreen = false;

    PetState State() const { return state; }
    const PetPhysicPoint& PhysicPoint() const { return physicPoint; }
    const engine::Vector3& FlyAroundNextPoint() const { return flyAroundNextPoint; }
    bool IsPetOnTop() const { return isPetOnTop; }
    bool IsFlipping() const;
    // The hidden coins not yet revealed or shot at, in the order they will be taken.
    const std::vector<engine::scene::Ref<Sprocklet::Level::LevelCollectible>>& CoinsToCollect() const {
        return coinsToCollect;
    }

    void FlyAround(bool enableTrail);
    // Ignored while a flip runs.
    void BackFlip(float flipHeight);
    void PlaySpawnAnimation();
    // Starts the segment's reveal run after the data's start delay (twice that the first time).
    void BringCoins(const std::vector<Sprocklet::Level::LevelCollectible*>& coins, bool firstTime);
    void StartTrailVfx();
    void StopTrailVfx();

    // The data the pet reads; the hub's pets data when not set (tests set their own).
    void SetPetsData(std::shared_ptr<const Sprocklet::Data::PetsData> data) { petsData = std::move(data); }

    const std::vector<std::string> soundsList{"pet_moving_0", "pet_moving_1", "pet_moving_2", "pet_moving_3"};

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnPhysicsStep() override;

private:
    const Sprocklet::Data::PetsData* Data();
    void Steer(float power);
    void ChooseNextPoint();
    void JustPutCoins();
    void FlyAwayShootingMagic();
    void FlyAway(bool up);
    void TryShoot();
    void ApplyFlipValue(float value);

    std::shared_ptr<const Sprocklet::Data::PetsData> petsData;
    PetState state = PetState::None;
    std::vector<engine::scene::Ref<Sprocklet::Level::LevelCollectible>> coinsToCollect;
    float shootStartOffset = 3.f;
    float shootVfxSpeed = 10.f;
    float flyAroundRadius = 1.2f;
    float flyAroundPower = 0.003f;
    float flyAroundFlipTimeout = 0.f;
    double lastFlipTime = 0.0;
    engine::Vector3 flyAroundCenter;
    engine::Vector3 flyAroundNextPoint;
    PetPhysicPoint physicPoint;
    engine::tween::Sequence flipSequence;
    engine::Vector3 flipOffset;
    float initialY = 0.f;
    bool enableTrail = true;
    engine::scene::Ref<Sprocklet::Level::LevelCollectible> targetCoin;
    float flyPower = 0.f;
    bool isPetOnTop = false;
};

ENGINE_DECLARE_TYPE(Pet);
ENGINE_DECLARE_TYPE(Pet::PetState);
