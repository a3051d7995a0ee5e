/*
 * Answers a touch on a pin with either a final release or a bounce, depending on a ray cast along
 * the pin. A release slides the whole pin, then opens the handlers gathered from trigger contacts,
 * lets physics take the body and later deactivates the object. A bounce animates only the model
 * and leaves the pin ready for another touch. isReleased separates the two states, and
 * CanReleasePin must run before Bounce because it leaves the distance that Bounce uses. The
 * tutorial hand pulses on its own until an accepted touch stops it.
 */
#include "puzzle/Pins/PinStickHandler.h"

#include <limits>

#include "engine/core/base/Log.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "foundation/Scheduling/Scheduler.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Host/PuzzleHost.h"
#include "puzzle/Host/TutorialCaption.h"
#include "puzzle/Pins/PinHandler.h"
#include "services/Assets/IAssetServices.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

using engine::Vector3;
using engine::tween::Ease;
using Vexo::Services::HapticType;
using Vexo::Services::ServicesHub;

namespace {
constexpr float ModelDepth = -5.f;
constexpr float SquashScale = 0.9f;
constexpr float SquashTime = 0.3f;
constexpr float PullDepth = -3.f;
constexpr float ReleaseEffectZ = -10.f;
constexpr float BounceHalf = 0.5f;
constexpr float BounceLift = 0.7f;
constexpr float HandFadeTime = 0.2f;

void PlayMediumHaptic() {
    if (auto vibration = ServicesHub::Instance().VibrationService()) vibration->PlayVibration(HapticType::MediumImpact);
}
}  // namespace

void PinStickHandler::OnEnable() {
    pins.clear();
    if (auto* model = pinStickModel.Get()) {
        engine::scene::Transform& t = model->GetTransform();
        Vector3 p = t.LocalPosition();
        p.z += ModelDepth;
        t.SetLocalPosition(p);
    }
    rigidBody = GetComponent<engine::physics3d::Rigidbody>();
    sequence = {};
    if (auto* box = GetComponent<engine::physics3d::BoxCollider>()) {
        // The ray's reach, the slide distance and the bounce height are all derived from this
        // length.
        pinLength = box->Size().y;
    } else {
        engine::Log::Error("Pin '" + GetSceneObject().Name() + "' has no box collider: its length is 0");
        pinLength = 0.f;
    }
    if (auto* hand = tapHand.Get()) hand->SetActive(false);
}

void PinStickHandler::OnDisable() {
    // Keeps the caption from outliving a pin that is switched off.
    TutorialCaption::Remove(announcer);
}

void PinStickHandler::OnPhysicsStep() {
    // The force starts with the release, while the slide is still running, not at the slide's end.
    if (!isReleased) return;
    if (auto* body = rigidBody.Get()) body->AddForce({0.f, StepForce, 0.f});
}

void PinStickHandler::OnTriggerBegin(engine::physics3d::Collider& other) {
    auto* handler = other.GetSceneObject().GetComponent<PinHandler>();
    if (!handler) return;
    const Ref<PinHandler> ref(handler);
    // A handler listed twice would get two release effects, so repeated contacts are dropped.
    for (const auto& listed : pins)
        if (listed == ref) return;
    pins.push_back(ref);
}

bool PinStickHandler::CanReleasePin(Vector3& hitPoint) {
    hitPoint = Vector3::Zero();
    const engine::scene::Transform& t = GetTransform();
    engine::physics3d::RaycastHit hit;
    // The ray starts at the pin's position, half a length behind the tip. With a pinLength of 4 it
    // reaches 6 units, which is 4 beyond the tip.
    if (!engine::physics3d::Physics::Raycast({t.Position(), t.Up()}, hit, pinLength * 1.5f,
                                             HelperClasses::LayerManager::PinsLayerMask(),
                                             engine::physics3d::QueryTriggerInteraction::Collide))
        return true;
    auto* other = hit.collider->GetSceneObject().GetComponent<PinStickHandler>();
    // Only another pin that is still in place blocks the way; any other collider, or a pin already
    // released, counts as free. hitDistance and a real hitPoint are set just for the blocked case.
    if (!other || other->isReleased) return true;
    hitDistance = hit.distance;
    hitPoint = hit.point;
    return false;
}

void PinStickHandler::OnFingerTouch() {
    if (isReleased) return;
    // A touch during a bounce is dropped, because a new bounce would take the displaced model's
    // height as its resting height.
    if (sequence.IsActive() && sequence.IsPlaying()) return;
    HideTutorial();
    // The tutorial counts as completed even when this touch ends in a bounce.
    ServicesHub::Instance().PlayerDataService()->SetWasPinTutorialCompleted(true);
    Vector3 hitPoint;
    if (CanReleasePin(hitPoint))
        Release();
    else
        Bounce(hitPoint);
}

void PinStickHandler::Release() {
    // Set before the slide begins, so further touches are ignored and other pins' rays treat this
    // one as gone at once.
    isReleased = true;
    if (auto* model = pinStickModel.Get()) {
        engine::scene::Transform& m = model->GetTransform();
        const Vector3 scale = m.LocalScale();
        // The model drops to 90% of its size and springs back to the scale saved above.
        m.SetLocalScale(scale * SquashScale);
        engine::tween::Scale(m, scale, SquashTime).SetEase(Ease::OutBack);
    }
    engine::scene::Transform& t = GetTransform();
    t.SetPosition(t.Position() + Vector3(0.f, 0.f, PullDepth));

    // The slide ends where the pin clears the nearest handler; with no handler the world origin
    // stands in for it.
    const Vector3 up = t.Up();
    // Measured after the depth shift, as is the slide distance below, so both use the pin's new
    // position.
    const Vector3 tip = t.Position() + up * (pinLength * 0.5f);
    Vector3 nearest(0.f, 0.f, 0.f);
    float best = std::numeric_limits<float>::infinity();
    for (const auto& ref : pins) {
        const PinHandler* handler = ref.Get();
        if (!handler) continue;
        const float d = Vector3::Distance(handler->GetTransform().Position(), tip);
        if (d < best) {
            best = d;
            nearest = handler->GetTransform().Position();
        }
    }
    // The distance runs from a point near the pin's tail to the nearest handler. With a pinLength
    // of 4 and a handler 3 units straight ahead of the pin's position, the tail point lies 1.8
    // behind it and the slide covers 4.8.
    const float dist = Vector3::Distance(nearest, t.Position() - up * (pinLength * 0.45f));
    engine::tween::LocalMoveY(t, t.LocalPosition().y + dist, SlideTime)
        .SetEase(Ease::InQuad)
        .SetLink(GetOwner())
        .OnComplete([this] { OnSlideComplete(); });

    ServicesHub& hub = ServicesHub::Instance();
    hub.Sounds()->Play(OpenSound);
    PlayMediumHaptic();

    for (const auto& ref : pins) {
        const PinHandler* handler = ref.Get();
        if (!handler) continue;
        engine::render::ParticleSystem* effect = SpawnEffect(ReleaseEffect);
        // The same effect is requested for each handler, so one failure ends the loop. releaseVfx
        // keeps the last one spawned.
        if (!effect) break;
        releaseVfx = effect;
        Vector3 p = handler->GetTransform().Position();
        p.z = ReleaseEffectZ;
        effect->GetTransform().SetPosition(p);
        effect->Play();
    }
}

void PinStickHandler::OnSlideComplete() {
    // Opening raises route updates that may change the list: walk a copy.
    const auto handlers = pins;
    for (const auto& ref : handlers)
        if (PinHandler* handler = ref.Get()) handler->OnFingerTouch();
    if (auto* body = rigidBody.Get()) {
        // The slide moved the transform by tween; from here physics moves it. The body must stop
        // being kinematic before the force and torque, which would not act on it otherwise.
        body->SetIsKinematic(false);
        body->SetUseGravity(true);
        body->SetConstraints(engine::physics3d::RigidbodyConstraints::None);
        const engine::scene::Transform& t = GetTransform();
        body->AddForce(t.Up() * FallForce);
        body->AddTorque(t.Forward() * FallTorque);
    }
    // The object is switched off, not destroyed, once the fall has had DeactivateDelay to play.
    engine::tween::DelayedCall(
        GetOwner(), DeactivateDelay, [this] { GetSceneObject().SetActive(false); }, true);
}

void PinStickHandler::Bounce(const Vector3& hitPoint) {
    engine::scene::SceneObject* model = pinStickModel.Get();
    if (!model) {
        engine::Log::Error("Pin '" + GetSceneObject().Name() + "' has no model to bounce");
        return;
    }
    // Kept in a member because the scheduled callback takes no arguments.
    bounceHitPoint = hitPoint;
    // The impact runs on its own timer beside the tween. Without a scheduler the model still
    // bounces, but with no sound, haptic or stuck effect.
    if (auto scheduler = Modules::General::Scheduler::Instance())
        scheduler->CallMethodWithDelay(Modules::General::SchedulerTarget(this),
                                       Modules::General::SchedulerTask::Callback(this, &PinStickHandler::OnBounceHit),
                                       CollisionDelay, false);

    const float y0 = model->GetTransform().LocalPosition().y;
    // The tween callbacks hold a Ref, so a model destroyed in mid-bounce is read as 0 and not
    // written.
    const Ref<engine::scene::SceneObject> modelRef(model);
    auto getter = [modelRef] {
        auto* m = modelRef.Get();
        return m ? m->GetTransform().LocalPosition().y : 0.f;
    };
    auto setter = [modelRef](float y) {
        if (auto* m = modelRef.Get()) {
            Vector3 p = m->GetTransform().LocalPosition();
            p.y = y;
            m->GetTransform().SetLocalPosition(p);
        }
    };
    const engine::Owner owner = GetOwner();
    sequence = engine::tween::NewSequence(owner);
    // hitDistance less half the length is the gap in front of the tip. With a pinLength of 4 and a
    // hit at 2.5, the model rises 0.5 + 0.7 = 1.2 above y0, then returns to y0, taking 0.5 for
    // each leg.
    sequence
        .Append(engine::tween::To(owner, getter, setter, y0 + (hitDistance - pinLength * 0.5f) + BounceLift, BounceHalf)
                    .SetEase(Ease::OutBounce))
        .Append(engine::tween::To(owner, getter, setter, y0, BounceHalf).SetEase(Ease::InSine));
    sequence.Play();
}

void PinStickHandler::OnBounceHit() {
    ServicesHub::Instance().Sounds()->Play(CollisionSound);
    PlayMediumHaptic();
    // One effect is spawned and then moved and replayed on later bounces; if spawning failed, the
    // next bounce tries again.
    if (!stuckVfx) stuckVfx = SpawnEffect(StuckEffect);
    if (auto* effect = stuckVfx.Get()) {
        effect->GetTransform().SetPosition(bounceHitPoint);
        effect->Play();
    }
}

// Returns null when the asset services, the blueprint or the particle system is absent, so callers
// must check. The caller also places and starts the effect.
engine::render::ParticleSystem* PinStickHandler::SpawnEffect(const char* effect) {
    auto assets =
        Modules::Trellon::Ioc::GetService<Vexo::Services::IAssetServices>(ServicesHub::Instance().Container());
    if (!assets) {
        engine::Log::Error(std::string("Pin: no asset services for the effect ") + effect);
        return nullptr;
    }
    const auto blueprint = assets->VFXService().LoadVFXEffect(effect);
    if (!blueprint) return nullptr;
    const std::shared_ptr<IPuzzleHost> host = PuzzleHost::Get();
    engine::scene::SceneObject* level = host ? host->LevelObject() : nullptr;
    // The parent is the level, not the pin, so the effect does not travel with the sliding pin.
    // Without a level the object gets no parent.
    engine::scene::SceneObject& object =
        engine::scene::Instantiate(blueprint.get(), level ? &level->GetTransform() : nullptr);
    auto* particles = object.GetComponentInChildren<engine::render::ParticleSystem>(true);
    if (!particles) {
        engine::Log::Error(std::string("Pin effect ") + effect + " has no particle system");
        // Nobody would hold a reference to an object without particles, so it is removed here.
        engine::scene::Destroy(&object);
    }
    return particles;
}

void PinStickHandler::HideTutorial() {
    if (handPulsing) {
        handPulsing = false;
        // Clearing the callback breaks the restart loop: the current pulse plays out and no new
        // one begins. The hand fades meanwhile but stays active.
        sequenceTap.OnComplete(nullptr);
        if (auto* hand = tapHand.Get())
            if (auto* sprite = hand->GetComponentInChildren<engine::render::SpriteRenderer>(true))
                engine::tween::Fade(*sprite, 0.f, HandFadeTime);
    }
    TutorialCaption::Remove(announcer);
}

void PinStickHandler::TryShowTutorial() {
    if (ServicesHub::Instance().PlayerDataService()->WasPinTutorialCompleted()) return;
    if (auto* hand = tapHand.Get()) {
        hand->SetActive(true);
        // Saved as the base for each pulse, so the hand returns to the same size every time.
        handScale = hand->GetTransform().LocalScale();
        handPulsing = true;
        StartHandPulse();
    }
    // An earlier caption goes first, so repeated calls do not leave two on screen.
    TutorialCaption::Remove(announcer);
    if (ITutorialAnnouncer* shown = TutorialCaption::Show(TutorialTextKey, duration))
        announcer = TutorialCaption::ObjectOf(shown);
}

void PinStickHandler::StartHandPulse() {
    engine::scene::SceneObject* hand = tapHand.Get();
    if (!hand || !handPulsing) return;
    engine::scene::Transform& t = hand->GetTransform();
    // One pulse grows the hand and shrinks it back, and its completion calls this method again.
    // With a duration of 0.5 and a bounceSize of 1.2, a hand of scale 1 reaches 1.2 and is back at
    // 1 after 1 second.
    sequenceTap = engine::tween::NewSequence(GetOwner());
    sequenceTap.Append(engine::tween::Scale(t, handScale * bounceSize, duration).SetEase(Ease::OutCubic))
        .Append(engine::tween::Scale(t, handScale, duration).SetEase(Ease::InCubic));
    sequenceTap.OnComplete([this] { StartHandPulse(); });
    sequenceTap.Play();
}

ENGINE_REGISTER_TYPE(PinStickHandler) {
    r.Name("Sprocklet.Pipes.PinStickHandler").Base<engine::scene::Component>();
    // Only these four fields come from the content data; run-time state such as isReleased, pins
    // and the sequences is not registered.
    r.Field("pinStickModel", &PinStickHandler::pinStickModel)
        .Field("tapHand", &PinStickHandler::tapHand)
        .Field("duration", &PinStickHandler::duration)
        .Field("bounceSize", &PinStickHandler::bounceSize);
}

}  // namespace Sprocklet::Pipes
