/*
 * Turns collisions, particle hits, finger rubbing and the puzzle's own call into a single break of
 * a level object. Hit, ParticleHits and DestroyObject all lead to HitBreak, which swaps the whole
 * model for the shattered one, pushes the parts and reports the destruction; Break is the puzzle's
 * shorter path. The flags isBroken and isLockedForCollision keep a second break out until Reset
 * clears them. OnWake has to run first, because it records the poses that Reset puts back.
 */
#include "level/Destructibles/LevelObjectDestructionHandler.h"

#include "engine/core/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/PhysicsEvents.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/General/Services.h"
#include "level/Contracts/ILevelUi.h"
#include "level/Destructibles/FracturesHandler.h"
#include "level/Game/Level.h"
#include "level/Host/OptionalServices.h"
#include "services/Data/Gameplay/TuningData.h"
#include "services/DataHub/DataHub.h"
#include "services/Themes/ThemeInfluencedObject.h"

namespace Sprocklet::Level {

using engine::Vector3;
using Controller = LevelObjectDestructionHandler::ShatteredObjectController;

ENGINE_REGISTER_TYPE(ObjectType) {
    using enum ObjectType;
    r.Name("Sprocklet.Level.ObjectType").Value("None", None).Value("Mud", Mud).Value("Bottle", Bottle);
    r.Value("Chicken", Chicken).Value("Duck", Duck);
}

ENGINE_REGISTER_TYPE(LevelObjectDestructionHandler) {
    using H = LevelObjectDestructionHandler;
    r.Name("Sprocklet.Level.LevelObjectDestructionHandler").Base<engine::scene::Component>();
    r.Interface<Sprocklet::Pipes::IBreakableObject>();
    r.Field("objectType", &H::objectType).Field("minForceToBreak", &H::minForceToBreak);
    r.Field("activeRoot", &H::activeRoot).Field("shatteredRoot", &H::shatteredRoot);
    r.Field("collisionEffect", &H::collisionEffect).Field("shouldScaleDownParts", &H::shouldScaleDownParts);
    r.Field("shouldAddImpulse", &H::shouldAddImpulse).Field("mainObject", &H::mainObject);
    r.Field("impulseMultiplier", &H::impulseMultiplier);
}

ENGINE_REGISTER_TYPE(LevelObjectDestructionHandler::ShatteredObjectController) {
    r.Name("Sprocklet.Level.LevelObjectDestructionHandler+ShatteredObjectController").Base<engine::scene::Component>();
}

namespace {
std::shared_ptr<Sprocklet::Data::DestroyableObjectData> Tuning() {
    auto data = Sprocklet::Data::DataHub::Instance()->DestroyableObject();
    // Falls back to default-built data, so callers may use the result without a null check.
    return data ? data : std::make_shared<Sprocklet::Data::DestroyableObjectData>();
}

// The nodes under `node` that are active below it (its own activity left aside), in pre-order.
void CollectActive(engine::scene::Transform& node, std::vector<engine::scene::SceneObject*>& out) {
    for (size_t i = 0; i < node.ChildCount(); ++i) {
        auto& child = node.Child(i);
        // An inactive child cuts off its whole branch: if A is active, B under it is not and C
        // under B is, only A is collected.
        if (!child.GetSceneObject().ActiveSelf()) continue;
        out.push_back(&child.GetSceneObject());
        CollectActive(child, out);
    }
}
}  // namespace

void Controller::Init(bool shouldDownscale, float /*scaleDelay*/, float /*scaleTime*/) {
    shouldScaleDown = shouldDownscale;
    auto& t = GetTransform();
    // Takes the current pose as the one to return to, so Init has to run while the part still sits
    // where it was authored, before any impulse has moved it.
    defaultPosition = t.LocalPosition();
    defaultRotation = t.LocalRotation();
    startScale = t.LocalScale();
    Reset();
}

void Controller::Reset() {
    // Stops the shrink first; a live tween would overwrite the scale restored below.
    scaleTween.Kill();
    auto& t = GetTransform();
    t.SetLocalPosition(defaultPosition);
    t.SetLocalRotation(defaultRotation);
    t.SetLocalScale(startScale);
    if (auto* body = GetComponent<engine::physics2d::Rigidbody2D>()) body->Sleep();
}

void Controller::OnEnable() {
    // Parts are enabled when the shattered root comes on, which makes this the start of the
    // shrink. The flag is false until Init has run, so a controller that was just added starts
    // nothing.
    if (!shouldScaleDown) return;
    auto data = Tuning();
    scaleTween = engine::tween::Scale(GetTransform(), 0.f, data->ScaleDownDuration()).SetDelay(data->ScaleDownDelay());
}

void Controller::OnDisable() {
    scaleTween.Kill();
}

const char* LevelObjectDestructionHandler::SoundFor(ObjectType type) {
    switch (type) {
        case ObjectType::Mud:
            return "sand_dirt";
        case ObjectType::Bottle:
            return "glass_break";
        case ObjectType::Chicken:
            return "chicken_disappear";
        case ObjectType::Duck:
            return "rubber_toy";
        default:
            // A type without a sound gives null, and HitBreak then plays none.
            return nullptr;
    }
}

void LevelObjectDestructionHandler::OnWake() {
    objectCollider = GetComponent<engine::physics2d::Collider2D>();
    // This object takes index 0 and the shattered parts follow. With three active parts the list
    // holds four entries, and only 1 to 3 can be set to shrink.
    std::vector<engine::scene::SceneObject*> parts{&GetSceneObject()};
    if (auto* root = shatteredRoot.Get()) CollectActive(root->GetTransform(), parts);
    const auto data = Tuning();
    for (size_t i = 0; i < parts.size(); ++i) {
        // A controller already on the part is reused, so no part gets a second one here.
        auto* controller = parts[i]->GetComponent<ShatteredObjectController>();
        if (!controller) controller = &parts[i]->AddComponent<ShatteredObjectController>();
        // The handler's own object is only put back on reset, never shrunk.
        controller->Init(i > 0 && shouldScaleDownParts, data->ScaleDownDelay(), data->ScaleDownDuration());
        shatteredObjects.emplace_back(controller);
    }
    if (auto* root = shatteredRoot.Get()) {
        auto service = Vexo::Services::ServicesHub::Instance().LevelService();
        auto level = service ? service->ActiveLevel() : Vexo::Services::ILevelService::LevelRef{};
        if (level) {
            const auto theme = level->GetCurrentLevelThemeType();
            for (auto* themed : root->GetComponentsInChildren<Vexo::Services::ThemeInfluencedObject>(true)) {
                // Only theme components that are not active in the hierarchy are updated by hand,
                // so the hidden parts already wear the level's theme when a break first shows
                // them. Without an active level this is skipped.
                if (themed->GetSceneObject().ActiveInHierarchy()) continue;
                themed->UpdateComponents();
                themed->UpdateTheme(theme);
            }
        }
    }
    // Comes after every controller has stored its pose, and leaves the object whole, with its
    // collider on and both flags clear.
    Reset();
}

void LevelObjectDestructionHandler::Reset() {
    if (auto* root = activeRoot.Get()) root->SetActive(true);
    // The shattered root goes off before the parts are reset. A FracturesHandler on it sets its
    // pieces to scale 1 when disabled, and the controllers then put back the scales they recorded.
    if (auto* root = shatteredRoot.Get()) root->SetActive(false);
    for (auto& part : shatteredObjects)
        if (auto* controller = part.Get()) controller->Reset();
    if (auto* collider = objectCollider.Get()) collider->SetEnabled(true);
    isBroken = false;
    isLockedForCollision = false;
}

void LevelObjectDestructionHandler::Break() {
    if (isBroken) return;
    // HitBreak checks this flag too, so a hit that lands after the puzzle's break changes nothing
    // and raises no OnDestroyed.
    isBroken = true;
    if (auto* root = activeRoot.Get()) root->SetActive(false);
    auto* shattered = shatteredRoot.Get();
    if (!shattered) return;
    shattered->SetActive(true);
    AddImpulse({shattered->GetTransform().Position(), Vector3::Up(), impulseMultiplier});
    if (auto* fractures = shattered->GetComponent<FracturesHandler>()) fractures->StartTimer();
}

void LevelObjectDestructionHandler::DestroyObject() {
    HitBreak(nullptr);
}

void LevelObjectDestructionHandler::Hit(float speed, const Vector3& point, const Vector3& direction) {
    // The limit itself counts as a break: with the default of 10, a speed of 9.9 is ignored and 10
    // breaks. The same speed then serves as the force of the push.
    if (speed < minForceToBreak) return;
    const Impulse impulse{point, direction, speed};
    HitBreak(&impulse);
}

void LevelObjectDestructionHandler::HitBreak(const Impulse* impulse) {
    if (isLockedForCollision || isBroken) return;
    // Locked before the collider and the models are touched, so a hit that arrives during the swap
    // is turned away by the check above. Other code can set this lock as well to hold hits off.
    isLockedForCollision = true;
    if (auto* collider = objectCollider.Get()) collider->SetEnabled(false);
    isBroken = true;
    auto* active = activeRoot.Get();
    auto* shattered = shatteredRoot.Get();
    // The swap needs both models. With either one missing the object still counts as broken, and
    // the effect and the report still follow.
    if (active && shattered) {
        active->SetActive(false);
        shattered->SetActive(true);
        if (impulse && shouldAddImpulse) AddImpulse(*impulse);
    }
    if (collisionEffect) {
        auto& effect = engine::scene::Instantiate(collisionEffect.get(), &GetTransform());
        // The effect is a child of this object and is removed after 4 seconds.
        engine::scene::Destroy(&effect, 4.f);
        if (const char* sound = SoundFor(objectType)) Sprocklet::Game::PlaySound(sound);
    }
    if (objectType == ObjectType::Mud) Sprocklet::Game::PlayHaptic(Vexo::Services::HapticType::MediumImpact);
    // Raised last, so listeners see the finished swap, and one that calls Reset is not undone by
    // later steps.
    OnDestroyed.Raise(this);
}

void LevelObjectDestructionHandler::AddImpulse(const Impulse& impulse) {
    auto* shattered = shatteredRoot.Get();
    if (!shattered) return;
    // Only the direction is kept. A hit passes its velocity here, and its length is already in
    // `force`, so it must not count twice.
    const Vector3 unit = impulse.direction.Normalized();
    const engine::Vector2 point{impulse.point.x, impulse.point.y};
    for (auto* body : shattered->GetComponentsInChildren<engine::physics2d::Rigidbody2D>()) {
        // Scaling by mass gives light and heavy parts the same change of speed. With force 12 and
        // multiplier 1, a mass of 0.5 gets an impulse of 6 and a mass of 2 gets 24; both gain 12.
        const Vector3 force = unit * (impulse.force * body->Mass() * impulseMultiplier);
        body->AddForceAtPosition({force.x, force.y}, point, engine::physics2d::ForceMode2D::Impulse);
    }
}

void LevelObjectDestructionHandler::OnCollisionBegin2D(const engine::scene::Collision2D& collision) {
    const Vector3 velocity{collision.relativeVelocityX, collision.relativeVelocityY, 0.f};
    Vector3 point = GetTransform().Position();
    // Without contact points the push starts from this object's own position. A relative velocity
    // of (6, 8) has magnitude 10, just enough to break at the default limit.
    if (!collision.contacts.empty()) point = {collision.contacts[0].pointX, collision.contacts[0].pointY, 0.f};
    Hit(velocity.Magnitude(), point, velocity);
}

void LevelObjectDestructionHandler::OnParticleCollision(engine::scene::SceneObject& other) {
    auto* particles = other.GetComponent<engine::render::ParticleSystem>();
    if (!particles) return;
    std::vector<engine::render::ParticleCollisionEvent> events;
    if (particles->GetCollisionEvents(GetSceneObject(), events) <= 0) return;
    ParticleHits(events);
}

void LevelObjectDestructionHandler::ParticleHits(const std::vector<engine::render::ParticleCollisionEvent>& events) {
    if (events.empty()) return;
    float sum = 0.f;
    // Speeds are summed, not vectors, so opposite directions do not cancel out. Three particles at
    // speed 4 give 12 and break a limit of 10 that none would reach alone, yet the push has only
    // the last one's force of 4.
    for (auto& e : events) sum += e.velocity.Magnitude();
    const auto& last = events.back();
    if (sum < minForceToBreak) return;
    const Impulse impulse{last.intersection, last.velocity, last.velocity.Magnitude()};
    HitBreak(&impulse);
}

void LevelObjectDestructionHandler::OnUpdate() {
    // A developer cheat: breaks through the hit path so mud frees its sockets as a real hit would.
    if (!engine::input::Input::GetKeyDown(engine::input::KeyCode::Space)) return;
    // Looked up only on a key press, not on each frame. Every handler polls the key for itself, so
    // one press reaches all that are being updated.
    auto ui = Modules::General::Services::GetService<Sprocklet::Game::ILevelUi>();
    if (!ui || !ui->Cheats()) return;
    DestroyObject();
}

}  // namespace Sprocklet::Level
