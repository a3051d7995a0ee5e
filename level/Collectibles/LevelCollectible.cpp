/*
 * Runs a pickup's life: idle, collected, flying to its HUD counter, hidden, and reset for another
 * use. OnWake saves the home position, creates the effects and calls ResetState, which returns the
 * item home and restarts the idle motion. Collect stops that motion and plays one sequence that
 * pops the item up, flies it to the counter and credits it on landing. Coins enter Collect through
 * contacts and keys through Fly; isCollected guards both ways in.
 */
#include "level/Collectibles/LevelCollectible.h"

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/General/Services.h"
#include "level/Contracts/IInGameScreen.h"
#include "level/Contracts/ILevelUi.h"
#include "level/Game/GameManager.h"
#include "level/Game/Level.h"
#include "level/Host/OptionalServices.h"
#include "puzzle/Hoses/HoseMovementHandler.h"
#include "services/Themes/ThemeInfluencedObject.h"

namespace Sprocklet::Level {

using engine::Vector3;
using engine::tween::Ease;
using engine::tween::LoopType;
using engine::tween::RotateMode;
using Vexo::Services::HapticType;

namespace {
// One event serves all collectibles, so a listener subscribes once and tells the items apart by
// the pointer it receives.
struct CollectEvent {
    engine::Event<LevelCollectible*> onCollect;
};
}  // namespace

ENGINE_REGISTER_TYPE(LevelCollectible::CollectibleType) {
    using enum LevelCollectible::CollectibleType;
    r.Name("Sprocklet.Level.LevelCollectible+CollectibleType").Value("None", None).Value("Coin", Coin);
    r.Value("Key", Key);
}

ENGINE_REGISTER_TYPE(LevelCollectible) {
    using C = LevelCollectible;
    r.Name("Sprocklet.Level.LevelCollectible").Base<engine::scene::Component>();
    r.Field("vfxBlueprint", &C::vfxBlueprint).Field("revealVfxBlueprint", &C::revealVfxBlueprint);
    r.Field("scaleOnShow", &C::scaleOnShow).Field("hidden", &C::hidden);
}

ENGINE_REGISTER_TYPE(LevelCoin) {
    r.Name("Sprocklet.Level.LevelCoin").Base<LevelCollectible>().Field("zOffset", &LevelCoin::zOffset);
}

ENGINE_REGISTER_TYPE(LevelKey) {
    r.Name("Sprocklet.Level.LevelKey").Base<LevelCollectible>().Interface<Sprocklet::Pipes::ILevelKey>();
    r.Field("idleVfx", &LevelKey::idleVfx).Field("rotationTime", &LevelKey::rotationTime);
    r.Field("rotationEase", &LevelKey::rotationEase);
}

engine::Event<LevelCollectible*>& LevelCollectible::OnCollect() {
    return engine::Systems::Get<CollectEvent>().onCollect;
}

// Hiding only stores the flag, which OnWake turns into the active state. Showing goes through
// ResetState, which activates the object, so the reveal effect can play afterwards.
void LevelCollectible::SetHidden(bool value) {
    hidden = value;
    if (value) return;
    ResetState(0.f);
    if (auto* reveal = revealVfx.Get()) reveal->Play(true);
}

void LevelCollectible::OnWake() {
    originalPosition = GetTransform().Position();
    vfx = CreateEffect(vfxBlueprint, 0.6f);
    if (revealVfxBlueprint) revealVfx = CreateEffect(revealVfxBlueprint, 0.85f);
    ResetState(1.f);
    // Must follow ResetState, which activates the object; the other way round a hidden item would
    // show.
    GetSceneObject().SetActive(!hidden);
}

engine::scene::Ref<engine::render::ParticleSystem> LevelCollectible::CreateEffect(
    const std::shared_ptr<engine::scene::SceneObject>& blueprint, float scale) {
    if (!blueprint) {
        engine::Log::Warning("LevelCollectible '" + GetSceneObject().Name() + "' has no collect effect");
        return {};
    }
    auto& effect = engine::scene::Instantiate(blueprint.get(), &GetTransform());
    auto* particles = effect.GetComponent<engine::render::ParticleSystem>();
    if (!particles) particles = effect.GetComponentInChildren<engine::render::ParticleSystem>(true);
    // An empty reference is a normal result here, and the places that play an effect check for it.
    if (!particles) return {};
    particles->GetTransform().SetLocalScale({scale, scale, scale});
    particles->Stop(true);
    return particles;
}

// By now OnWake has added the effects as children, so themed parts in them can be reached as well.
// Without an active level the item keeps its own look.
void LevelCollectible::OnFirstFrame() {
    auto levelService = Vexo::Services::ServicesHub::Instance().LevelService();
    auto level = levelService ? levelService->ActiveLevel() : Vexo::Services::ILevelService::LevelRef{};
    if (!level) return;
    const auto theme = level->GetCurrentLevelThemeType();
    for (auto* themed : GetComponentsInChildren<Vexo::Services::ThemeInfluencedObject>()) themed->UpdateTheme(theme);
}

void LevelCollectible::OnDisable() {
    // Disabling the item in mid-flight drops the rest of the sequence, including the step that
    // credits the counter.
    collectSequence.Kill();
}

void LevelCollectible::ResetState(float delay) {
    auto& t = GetTransform();
    // The idle tweens loop without end, so they are removed before new ones start; otherwise they
    // would go on pulling the item away from its home position.
    engine::tween::Kill(&t);
    collectSequence.Kill();
    GetSceneObject().SetActive(true);
    t.SetPosition(originalPosition);
    t.SetLocalScale(Vector3::One());
    StartIdleAnimation();
    // The item and the delay are passed as parameters because a coroutine keeps its parameters in
    // its own frame. Captures would live in the local lambda, which is gone when the routine
    // resumes.
    auto routine = [](LevelCollectible* self, float wait) -> engine::scene::Routine {
        co_await engine::scene::NextFrame();
        self->StartIdleAnimation();
        co_await engine::scene::WaitSeconds(wait);
        // The item is visible again at once, but if it had been collected it can be collected
        // again only after one frame plus the delay.
        self->isCollected = false;
    };
    StartRoutine(routine(this, delay));
}

void LevelCollectible::StartIdleAnimation() {
    auto& t = GetTransform();
    engine::tween::LocalMoveY(t, 0.15f, 2.f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
    t.SetLocalRotation(engine::Quaternion::Euler(0.f, -20.f, 0.f));
    engine::tween::LocalRotate(t, {0.f, 20.f, 0.f}, 1.2f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
}

// Looked up afresh at each step of the flight, so the credit goes to the screen active at that
// moment. Null when there is no UI, no screen or no matching item type, and callers then skip the
// counter.
Sprocklet::Game::IHudCounter* LevelCollectible::Counter() const {
    auto ui = Modules::General::Services::GetService<Sprocklet::Game::ILevelUi>();
    auto* screen = ui ? ui->ActiveInGameScreen() : nullptr;
    if (!screen) return nullptr;
    switch (itemType) {
        case CollectibleType::Coin:
            return screen->CoinsCounter();
        case CollectibleType::Key:
            return screen->KeysCounter();
        default:
            return nullptr;
    }
}

// A viewport point is independent of the camera, so the counter's place seen by the UI camera can
// be used with the game camera. Without a counter or UI camera the item flies to the middle of the
// top edge.
Vector3 LevelCollectible::LandingViewportPoint() const {
    auto* target = Counter();
    if (!target) return {0.5f, 1.f, 0.f};
    auto ui = Modules::General::Services::GetService<Sprocklet::Game::ILevelUi>();
    auto* uiCamera = ui ? ui->UiCamera() : nullptr;
    if (!uiCamera) return {0.5f, 1.f, 0.f};
    return uiCamera->WorldToViewportPoint(target->FlyTarget());
}

void LevelCollectible::Collect() {
    if (isCollected) return;
    // Set before anything else, so a second contact during the flight, or a listener calling back,
    // returns at once and the item is credited once.
    isCollected = true;
    auto& t = GetTransform();
    engine::tween::Kill(&t);

    // Read once at the start: the flight doesn't follow a counter that moves later.
    const Vector3 landing = LandingViewportPoint();
    auto* game = Sprocklet::Game::GameManager::Instance();
    engine::scene::Ref<engine::render::Camera> gameCamera = game ? game->GameCamera() : nullptr;
    auto viewport = std::make_shared<Vector3>();

    // The sequence takes 1.25 s: a pop of 0.5 s with scale and spin, the counter's appearance, a
    // pause of 0.15 s and a flight of 0.6 s.
    collectSequence = engine::tween::NewSequence(GetOwner());
    collectSequence.AppendCallback([this] {
        if (auto* effect = vfx.Get()) effect->Play(true);
    });
    collectSequence.Append(
        engine::tween::Move(t, t.Position() + Vector3{0.f, 2.f, -10.f}, 0.5f).SetEase(Ease::OutBack));
    collectSequence.Join(engine::tween::Scale(t, scaleOnShow, 0.5f).SetEase(Ease::Linear));
    collectSequence.Join(
        engine::tween::Rotate(t, {0.f, 360.f, 0.f}, 0.5f, RotateMode::WorldAxisAdd).SetEase(Ease::InOutSine));
    collectSequence.AppendCallback([this] {
        if (auto* target = Counter()) target->Show();
    });
    collectSequence.AppendInterval(0.15f);
    // The flight is tweened in viewport space and turned back into a world position at each step,
    // so the item still lands on the counter's screen point when the game camera moves. World z is
    // pinned to ZOffsetOnShow. If the camera is gone the item stays where it popped, but the
    // sequence goes on and still credits it.
    collectSequence.Append(engine::tween::To(
        GetOwner(),
        [this, gameCamera, viewport] {
            auto* camera = gameCamera.Get();
            *viewport = camera ? camera->WorldToViewportPoint(GetTransform().Position()) : Vector3::Zero();
            return *viewport;
        },
        [this, gameCamera](Vector3 point) {
            auto* camera = gameCamera.Get();
            if (!camera) return;
            Vector3 world = camera->ViewportToWorldPoint(point);
            world.z = ZOffsetOnShow;
            GetTransform().SetPosition(world);
        },
        landing, 0.6f));
    collectSequence.Join(engine::tween::Scale(t, 1.f, 0.6f).SetEase(Ease::InOutSine));
    collectSequence.OnComplete([this] {
        // The credit comes before the deactivation, because OnDisable kills this sequence.
        if (auto* target = Counter()) target->Earn();
        GetSceneObject().SetActive(false);
    });

    if (auto* collider = GetComponentInChildren<engine::physics2d::Collider2D>()) collider->SetEnabled(false);
    Sprocklet::Game::PlayHaptic(HapticType::LightImpact);
    // Raised when the flight starts, not when it lands: listeners run about 1.25 s before the
    // counter is credited.
    OnCollect().Raise(this);
}

void LevelCoin::OnWake() {
    auto& t = GetTransform();
    Vector3 position = t.Position();
    position.z = zOffset;
    // The z has to be in place before the base wake, which saves the position as the home that
    // each reset returns to.
    t.SetPosition(position);
    SetItemType(CollectibleType::Coin);
    LevelCollectible::OnWake();
}

// Particles collect the coin without the hose check that Touch makes.
void LevelCoin::OnParticleCollision(engine::scene::SceneObject&) {
    if (!IsCollected()) Collect();
}

void LevelCoin::OnTriggerBegin2D(engine::physics2d::Collider2D& other) {
    Touch(other.GetSceneObject());
}

void LevelCoin::Touch(engine::scene::SceneObject& other) {
    if (IsCollected()) return;
    // The body that touches may be any part of a hose end: the handler itself, a child of it (the
    // free connector's collider) or a parent.
    auto* hose = other.GetComponentInParent<Sprocklet::Pipes::HoseMovementHandler>(true);
    if (!hose) hose = other.GetComponentInChildren<Sprocklet::Pipes::HoseMovementHandler>(true);
    // A hose end at rest collects only if its handler allows it. One being dragged collects in any
    // case, and so does a body with no hose handler.
    if (hose && !hose->IsDragging() && !hose->CanCollectCoin()) return;
    Collect();
}

void LevelKey::OnWake() {
    LevelCollectible::OnWake();
    SetItemType(CollectibleType::Key);
    trailRenderer = GetComponent<engine::render::TrailRenderer>();
}

// The base reset doesn't know the idle effect, so it is restarted here on each reset, the one made
// by OnWake included.
void LevelKey::ResetState(float delay) {
    if (auto* idle = idleVfx.Get()) idle->Play(true);
    LevelCollectible::ResetState(delay);
}

void LevelKey::StartIdleAnimation() {
    auto& t = GetTransform();
    t.SetLocalRotation(engine::Quaternion::Identity());
    // A full turn ends in the orientation it began with, so restarting the loop shows no jump. One
    // turn takes rotationTime seconds.
    engine::tween::LocalRotate(t, {0.f, 360.f, 0.f}, rotationTime, RotateMode::LocalAxisAdd)
        .SetEase(rotationEase)
        .SetLoops(-1, LoopType::Restart);
}

// Prepares the key before Collect starts the sequence: it is turned upright so the spin begins
// from a known pose, the idle effect becomes its child so that it travels along, and the trail is
// switched on. The guard comes first so that a repeated call doesn't disturb a flight under way.
void LevelKey::Fly() {
    if (IsCollected()) return;
    GetTransform().SetRotation(engine::Quaternion::Identity());
    if (auto* idle = idleVfx.Get()) idle->GetTransform().SetParent(&GetTransform(), true);
    if (auto* trail = trailRenderer.Get()) trail->SetEmitting(true);
    Sprocklet::Game::PlayHaptic(HapticType::LightImpact);
    Collect();
}

}  // namespace Sprocklet::Level
