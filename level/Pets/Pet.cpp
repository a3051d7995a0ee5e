/*
 * Moves the pet with one of two drivers: a steered point stepped in OnPhysicsStep while it wanders
 * or puts coins, and position tweens when it flies off. The state decides which of them writes the
 * transform, so it is set before ChooseNextPoint or FlyAway runs. BringCoins gathers the hidden
 * coins and, after a delay, hands the list to JustPutCoins, which visits the nearest coin first,
 * or to FlyAwayShootingMagic, which sorts by height and lets TryShoot consume the list during the
 * flight. Coin references can expire meanwhile, so the list is purged before a coin is picked.
 */
#include "level/Pets/Pet.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "level/Collectibles/LevelCollectible.h"
#include "level/Contracts/IGameRoot.h"
#include "level/Host/OptionalServices.h"
#include "puzzle/Host/PuzzleHost.h"
#include "services/Assets/IAssetServices.h"
#include "services/Data/Pets/PetsData.h"
#include "services/DataHub/DataHub.h"

using Sprocklet::Level::LevelCollectible;

namespace {

constexpr float DegreesPerTurn = 360.f;
constexpr float FlipStepTime = 0.45f;
// Equals two FlipStepTime steps, so the spin ends together with the rise and fall; change them
// together.
constexpr float FlipRotationTime = 0.9f;
constexpr float PutCoinsArrivalRadius = 2.f;
constexpr const char* SpawnEffect = "SkinChange_00";

engine::render::Camera* GameCamera() {
    auto* game = Sprocklet::Game::IGameRoot::Find();
    return game ? game->GameCamera() : nullptr;
}

double Now() {
    return engine::Time::UnscaledElapsed();
}

}  // namespace

ENGINE_REGISTER_TYPE(Pet::PetState) {
    using enum Pet::PetState;
    r.Name("Pet+PetState").Value("None", None).Value("FlyingAround", FlyingAround);
    r.Value("ShootingCoins", ShootingCoins).Value("PuttingCoins", PuttingCoins);
}

ENGINE_REGISTER_TYPE(Pet) {
    r.Name("Pet").Base<engine::scene::Component>();
    r.Field("trailVFX", &Pet::trailVFX).Field("trailRenderer", &Pet::trailRenderer);
    r.Field("isOnUnlockScreen", &Pet::isOnUnlockScreen);
}

// Works in units per physics step, with no time factor, so the speed depends on the physics rate.
// Damping limits the speed: under a constant force f the move per step approaches f / (1 -
// damping), which is 50f at 0.98 and 20f at 0.95. The force is cleared at the end and has to be
// supplied again for the next step.
void Pet::PetPhysicPoint::Update() {
    acceleration = force;
    const engine::Vector3 newVelocity = velocity + force;
    position = position + newVelocity;
    velocity = newVelocity * damping;
    force = engine::Vector3::Zero();
}

// Looks the data up in the hub on first use and keeps it. Can return null, so callers need a
// fallback or an early return.
const Sprocklet::Data::PetsData* Pet::Data() {
    if (!petsData) petsData = Sprocklet::Data::DataHub::Instance()->Pets();
    if (!petsData) engine::Log::Error("Pet: no pets data");
    return petsData.get();
}

bool Pet::IsFlipping() const {
    return flipSequence.IsActive();
}

void Pet::OnWake() {
    if (!trailRenderer) trailRenderer = GetComponentInChildren<engine::render::TrailRenderer>(true);
    StopTrailVfx();
    if (isOnUnlockScreen) {
        FlyAround(true);
        flyAroundFlipTimeout *= 0.5f;
        // The first flip comes almost at once.
        lastFlipTime = Now() - 0.99 * flyAroundFlipTimeout;
    }
}

void Pet::OnEnable() {
    // The unlock screen keeps the back-dated time from OnWake; overwriting it here would bring
    // back the full wait.
    if (!isOnUnlockScreen) lastFlipTime = Now();
}

void Pet::OnPhysicsStep() {
    engine::scene::Transform& transform = GetTransform();
    switch (state) {
        case PetState::FlyingAround: {
            if (flyAroundRadius > 0.f) {
                Steer(flyAroundPower);
                const engine::Vector3 d = flyAroundNextPoint - physicPoint.position;
                // Only x and y count. The arrival distance is half the radius but at most 0.8: a
                // radius of 1.2 gives 0.6, a radius of 2 gives 0.8.
                if (std::hypot(d.x, d.y) < std::min(0.8f, flyAroundRadius * 0.5f)) ChooseNextPoint();
                // Steer has just rewritten the position from the physical point, so the offset is
                // added to a fresh value and does not pile up from step to step.
                transform.SetPosition(transform.Position() + flipOffset);
            }
            const double now = Now();
            if (flyAroundFlipTimeout > 0.f && now > lastFlipTime + flyAroundFlipTimeout) {
                BackFlip(3.f);
                // Shifts the start of the next wait by up to 15 percent of the timeout either way:
                // with 10 seconds, the next flip falls due 8.5 to 11.5 seconds from now.
                lastFlipTime = now + flyAroundFlipTimeout * 0.3 * (0.5 - engine::Random::Value());
            }
            break;
        }
        case PetState::PuttingCoins: {
            Steer(flyPower);
            const engine::Vector3 d = flyAroundNextPoint - physicPoint.position;
            if (std::hypot(d.x, d.y) < PutCoinsArrivalRadius) ChooseNextPoint();
            break;
        }
        default:
            break;
    }
}

// Pulls towards the next point with a force of at most power, or the remaining distance if that is
// smaller, which softens the approach. Update leaves the force at zero, so the blend yields 0.8 of
// the desired force: power 0.003 at distance 1 gives 0.0024. A zero distance gives no force and
// avoids dividing by zero.
void Pet::Steer(float power) {
    const engine::Vector3 d = flyAroundNextPoint - physicPoint.position;
    const float length = d.Magnitude();
    const float p = std::min(power, length);
    const engine::Vector3 desired = length > 0.f ? d / length * p : engine::Vector3::Zero();
    physicPoint.force = physicPoint.force + (desired - physicPoint.force) * 0.8f;
    physicPoint.Update();
    GetTransform().SetPosition(physicPoint.position);
}

// While flying around, picks a random point on the circle about the centre. Otherwise it finishes
// the current coin and picks the next one, so the state must be set before the call.
void Pet::ChooseNextPoint() {
    if (enableTrail) StartTrailVfx();
    const engine::Vector3 position = GetTransform().Position();
    if (state == PetState::FlyingAround) {
        const float angle = engine::Random::Value() * 2.f * engine::Mathf::PI;
        flyAroundNextPoint = {flyAroundCenter.x + std::cos(angle) * flyAroundRadius,
                              flyAroundCenter.y + std::sin(angle) * flyAroundRadius, position.z};
        if (engine::render::Camera* camera = GameCamera()) {
            const engine::Vector3 viewport = camera->WorldToViewportPoint(flyAroundNextPoint);
            // Keeps the target out of the rightmost tenth of the view by pulling only its x back;
            // y and depth stay.
            if (viewport.x > 0.9f)
                flyAroundNextPoint.x = camera->ViewportToWorldPoint({0.9f, viewport.y, viewport.z}).x;
        }
        return;
    }
    // Being called again means the pet has arrived, so the coin it was heading for is revealed
    // now. On the first call from JustPutCoins there is no target yet.
    if (LevelCollectible* coin = targetCoin.Get()) coin->SetHidden(false);
    targetCoin = nullptr;
    std::erase_if(coinsToCollect, [](const auto& coin) { return !coin; });
    if (coinsToCollect.empty()) {
        // Leaving PuttingCoins stops Steer, which would otherwise overwrite the position that the
        // FlyAway tweens set.
        state = PetState::None;
        FlyAway(true);
        return;
    }
    auto nearest = coinsToCollect.begin();
    float best = engine::Vector3::Distance(position, (*nearest)->GetTransform().Position());
    for (auto it = std::next(nearest); it != coinsToCollect.end(); ++it) {
        const float distance = engine::Vector3::Distance(position, (*it)->GetTransform().Position());
        if (distance < best) {
            best = distance;
            nearest = it;
        }
    }
    targetCoin = *nearest;
    flyAroundNextPoint = targetCoin->GetTransform().Position();
    // Stay on the pet's own depth so that steering moves it only across the plane.
    flyAroundNextPoint.z = position.z;
    coinsToCollect.erase(nearest);
}

// The current position becomes the centre of the circle, so place the pet before calling this.
// Without pets data, a default-constructed PetsData supplies the numbers.
void Pet::FlyAround(bool enable) {
    enableTrail = enable;
    state = PetState::FlyingAround;
    const Sprocklet::Data::PetsData* data = Data();
    const Sprocklet::Data::PetsData defaults;
    if (!data) data = &defaults;
    flyAroundRadius = isOnUnlockScreen ? data->FlyAroundUnlockRadius() : data->FlyAroundRadius();
    flyAroundPower = data->FlyAroundSpeed() * 0.001f;
    flyAroundFlipTimeout = data->FlyAroundFlipTimeout();
    flyAroundCenter = GetTransform().Position();
    physicPoint.position = flyAroundCenter;
    ChooseNextPoint();
}

// While wandering, the height is stored as an offset that OnPhysicsStep adds, because Steer
// rewrites the position. In other states it is written directly, relative to the height at the
// start of the flip.
void Pet::ApplyFlipValue(float value) {
    if (state == PetState::FlyingAround) {
        flipOffset.y = value;
        return;
    }
    engine::scene::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    position.y = initialY + value;
    transform.SetPosition(position);
}

// Runs a height sequence and a full turn side by side. With flipHeight 3 the value goes from 0 to
// 3 in 0.45 seconds and back to 0 in another 0.45.
void Pet::BackFlip(float flipHeight) {
    if (flipSequence.IsActive()) return;
    engine::scene::Transform& transform = GetTransform();
    initialY = transform.Position().y;
    const engine::Vector3 euler = transform.LocalEulerAngles();
    // Shared by both height tweens, so the fall starts from the value where the rise ended.
    auto flipValue = std::make_shared<float>(0.f);
    auto getter = [flipValue] { return *flipValue; };
    auto setter = [this, flipValue](float value) {
        *flipValue = value;
        ApplyFlipValue(value);
    };
    flipSequence = engine::tween::NewSequence(GetOwner());
    flipSequence.Append(
        engine::tween::To(GetOwner(), getter, setter, flipHeight, FlipStepTime).SetEase(engine::tween::Ease::OutQuad));
    flipSequence.Append(
        engine::tween::To(GetOwner(), getter, setter, 0.f, FlipStepTime).SetEase(engine::tween::Ease::InOutQuad));
    // The completion callback checks this reference instead of trusting a raw pointer, then
    // restores the starting angles exactly so that turns leave no rounding drift.
    engine::scene::Ref<engine::scene::Transform> target = &transform;
    engine::tween::LocalRotate(transform, {euler.x, euler.y, euler.z - DegreesPerTurn}, FlipRotationTime,
                               engine::tween::RotateMode::LocalAxisAdd)
        .OnComplete([target, euler] {
            if (target) target->SetLocalEulerAngles(euler);
        });
}

void Pet::PlaySpawnAnimation() {
    auto assets = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IAssetServices>();
    auto blueprint = assets ? assets->VFXService().LoadVFXEffect(SpawnEffect) : nullptr;
    if (!blueprint) {
        engine::Log::Error(std::string("Pet: no spawn effect ") + SpawnEffect);
        return;
    }
    engine::scene::SceneObject& effect = engine::scene::Instantiate(blueprint.get(), &GetTransform());
    if (auto* particles = effect.GetComponentInChildren<engine::render::ParticleSystem>(true)) particles->Play(true);
}

// Does nothing without pets data. Being the first time is not enough for the coin-by-coin visit:
// FirstTimePutCoins must be on as well, otherwise the pet shoots.
void Pet::BringCoins(const std::vector<LevelCollectible*>& coins, bool firstTime) {
    const Sprocklet::Data::PetsData* data = Data();
    if (!data) return;
    engine::scene::Transform& transform = GetTransform();
    engine::Vector3 position = transform.Position();
    // Replaces the world z; it is not added to the old one.
    position.z = data->CollectZOffset();
    transform.SetPosition(position);
    flyPower = data->FlightSpeed() * 0.00125f;
    physicPoint.damping = 0.95f;

    coinsToCollect.clear();
    for (LevelCollectible* coin : coins)
        if (coin && coin->Hidden()) coinsToCollect.emplace_back(coin);

    float delay = data->CollectStartDelay();
    bool putCoins = false;
    if (firstTime) {
        delay *= 2.f;
        putCoins = data->FirstTimePutCoins();
    }
    engine::tween::DelayedCall(
        GetOwner(), delay,
        [this, putCoins] {
            if (putCoins)
                JustPutCoins();
            else
                FlyAwayShootingMagic();
        },
        true);
    Sprocklet::Game::PlaySound(soundsList[engine::Random::Range(0, static_cast<int>(soundsList.size()))]);
}

void Pet::JustPutCoins() {
    state = PetState::PuttingCoins;
    // The point may still hold an older position, and Steer copies it to the transform, so without
    // this the pet would jump.
    physicPoint.position = GetTransform().Position();
    ChooseNextPoint();
}

// Sends the pet across the screen, down from the upper half and up from the lower. With no camera
// it counts as being below and flies up.
void Pet::FlyAwayShootingMagic() {
    state = PetState::ShootingCoins;
    if (const Sprocklet::Data::PetsData* data = Data()) {
        shootStartOffset = data->ShootStartOffset();
        shootVfxSpeed = data->ShootVfxSpeed();
    }
    engine::render::Camera* camera = GameCamera();
    isPetOnTop = camera && camera->WorldToViewportPoint(GetTransform().Position()).y > 0.5f;
    std::erase_if(coinsToCollect, [](const auto& coin) { return !coin; });
    const bool onTop = isPetOnTop;
    // TryShoot looks only at the front coin, so the order must match the flight. For heights 5, 2
    // and 8, a descending pet takes 8, 5, 2 and a rising one 2, 5, 8.
    std::stable_sort(coinsToCollect.begin(), coinsToCollect.end(), [onTop](const auto& a, const auto& b) {
        const float ya = a->GetTransform().Position().y;
        const float yb = b->GetTransform().Position().y;
        return onTop ? ya > yb : ya < yb;
    });
    FlyAway(!isPetOnTop);
}

void Pet::FlyAway(bool up) {
    engine::scene::Transform& transform = GetTransform();
    const engine::Vector3 position = transform.Position();
    engine::Vector3 target = position;
    if (engine::render::Camera* camera = GameCamera()) {
        const float depth = camera->WorldToViewportPoint(position).z;
        // Aims at the middle of the view horizontally and half a screen height beyond its edge, at
        // the pet's current depth.
        target = camera->ViewportToWorldPoint({0.5f, up ? 1.5f : -0.5f, depth});
    } else {
        engine::Log::Error("Pet: no game camera to fly away from");
    }
    target.z = position.z;

    engine::Vector3 scale = transform.LocalScale();
    // The sign is set from the absolute value, so repeated calls do not flip it back: positive
    // when the target lies to the left or straight above or below, negative when it lies to the
    // right.
    scale.x = std::abs(scale.x) * (position.x - target.x >= 0.f ? 1.f : -1.f);
    transform.SetLocalScale(scale);

    const Sprocklet::Data::PetsData* data = Data();
    const float speed = data ? data->FlightSpeed() : 0.f;
    if (speed <= 0.f) engine::Log::Error("Pet: flight speed must be positive; the pet leaves at once");
    // A distance of 20 at speed 10 takes 2 seconds.
    const float duration = speed > 0.f ? engine::Vector3::Distance(position, target) / speed : 0.f;
    StartTrailVfx();
    engine::tween::MoveX(transform, target.x, duration);
    // The callbacks hang on the vertical tween because TryShoot compares heights. The pet is
    // deactivated at the end, not destroyed.
    engine::tween::MoveY(transform, target.y, duration)
        .SetEase(engine::tween::Ease::InSine)
        .OnUpdate([this] { TryShoot(); })
        .OnComplete([this] {
            StopTrailVfx();
            GetSceneObject().SetActive(false);
        });
}

// Fires at most one bolt per tween update. Both directions use the same height, the coin's y plus
// shootStartOffset: with an offset of 3 and a coin at 2, a descending pet shoots once below 5 and
// a rising one once above 5.
void Pet::TryShoot() {
    std::erase_if(coinsToCollect, [](const auto& coin) { return !coin; });
    if (state != PetState::ShootingCoins || coinsToCollect.empty()) return;
    engine::scene::Ref<LevelCollectible> coin = coinsToCollect.front();
    const engine::Vector3 position = GetTransform().Position();
    const engine::Vector3 coinPosition = coin->GetTransform().Position();
    const float a = position.y - coinPosition.y;
    if (!(isPetOnTop ? a < shootStartOffset : a > shootStartOffset)) return;
    // Taken off the list before anything can fail, so a coin is handled once; the local reference
    // keeps it reachable for the bolt.
    coinsToCollect.erase(coinsToCollect.begin());

    const Sprocklet::Data::PetsData* data = Data();
    auto blueprint = data ? data->ShootVfx() : nullptr;
    auto host = Sprocklet::Pipes::PuzzleHost::Get();
    engine::scene::SceneObject* level = host ? host->LevelObject() : nullptr;
    if (!blueprint || !level || shootVfxSpeed <= 0.f) {
        engine::Log::Error("Pet: no bolt template, running level or bolt speed; the coin is revealed at once");
        coin->SetHidden(false);
        return;
    }
    engine::scene::SceneObject& bolt =
        engine::scene::Instantiate(blueprint.get(), position, engine::Quaternion::Identity(), &level->GetTransform());
    engine::scene::Ref<engine::scene::SceneObject> boltRef = &bolt;
    engine::scene::Ref<Pet> self = this;
    // The flight belongs to the bolt (it dies with the level); a bolt that lands after its coin or the
    // pet is gone reveals nothing.
    engine::tween::Move(bolt.GetTransform(), coinPosition,
                        engine::Vector3::Distance(coinPosition, position) / shootVfxSpeed)
        .OnComplete([coin, self, boltRef] {
            if (coin && self) coin->SetHidden(false);
            if (boltRef) engine::scene::Destroy(boltRef.Get());
        });
}

void Pet::StartTrailVfx() {
    if (trailVFX) trailVFX->Play(true);
    if (trailRenderer && trailRenderer->IsEnabled()) trailRenderer->SetEmitting(true);
}

void Pet::StopTrailVfx() {
    if (trailVFX) trailVFX->Stop(true);
    if (trailRenderer && trailRenderer->IsEnabled()) trailRenderer->SetEmitting(false);
}
