/*
 * Turns a group of pipes about a pivot when a valve is touched, with the sound, vibration, voice
 * lines and tutorial that go with it. The first successful touch finds the pipe, moves its parent
 * group under pipesRoot and stores the pivot's angles; later touches and Reset rely on that setup.
 * A turn frees the hoses, runs one tween on pipesRoot, then frees the hoses again and spawns
 * effects at connected joints. The tween on pipesRoot is also the busy state, so code that rotates
 * the pivot must go through it.
 */
#include "puzzle/Valves/ValveHandler.h"

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "puzzle/Helpers/RayCastProvider.h"
#include "puzzle/Hoses/CorrugatedHose.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Host/PuzzleHost.h"
#include "puzzle/Host/TutorialCaption.h"
#include "puzzle/Pipes/Pipe.h"
#include "puzzle/Valves/BlinkTweener.h"
#include "services/Assets/IAssetServices.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Player/Skins.h"

namespace Sprocklet::Pipes {

using Sprocklet::Characters::CharactersState;
using Vexo::Services::HapticType;
using Vexo::Services::ServicesHub;

namespace {
constexpr float HitTestDistance = 100.f;
constexpr float CharactersWait = 2.f;
}  // namespace

// The event lives inside the function, so it is built on the first call and shared by all valves,
// whatever the order of static initialization.
engine::Event<>& ValveHandler::OnPipeRotated() {
    static engine::Event<> event;
    return event;
}

ValveHandler::ValveHandler() : hitTestProvider(std::make_shared<HelperClasses::RayCastProvider>(HitTestDistance)) {}

// A copy is a fresh valve with the authored settings: it finds its pipe and counters itself.
ValveHandler::ValveHandler(const ValveHandler& other)
    : SerializedComponent(other),
      hitTestProvider(std::make_shared<HelperClasses::RayCastProvider>(HitTestDistance)),
      pipesRoot(other.pipesRoot),
      rotateAngle(other.rotateAngle),
      curve(other.curve),
      valveModel(other.valveModel),
      leftArrow(other.leftArrow),
      rightArrow(other.rightArrow),
      tapHand(other.tapHand),
      duration(other.duration),
      bounceSize(other.bounceSize),
      blinkTweener(other.blinkTweener),
      connectSoundsMale(other.connectSoundsMale),
      connectSoundsFemale(other.connectSoundsFemale) {}

// The upper bound is exclusive, so the result is 2, 3 or 4.
int ValveHandler::DrawConnectRand() {
    return engine::Random::Range(2, 5);
}

void ValveHandler::OnEnable() {
    if (auto levels = Sprocklet::Data::DataHub::Instance()->Levels()) rotateTime = levels->RotateTime();
    // The sign of rotateAngle picks the arrow: -90 shows the left one, 90 the right one, and 0
    // also falls to the right.
    if (auto* left = leftArrow.Get()) left->SetActive(rotateAngle < 0.f);
    if (auto* right = rightArrow.Get()) right->SetActive(rotateAngle >= 0.f);
    if (auto* hand = tapHand.Get()) hand->SetActive(false);
    if (!blinkTweener) blinkTweener = GetComponent<BlinkTweener>();
    if (auto* tweener = blinkTweener.Get(); tweener && !tweener->IsInitialized()) tweener->Initialize(valveModel.Get());
    // Only the threshold is drawn anew here; connectCounter keeps the touches counted before the
    // valve was disabled.
    connectRand = DrawConnectRand();
}

void ValveHandler::OnFirstFrame() {
    // The list is taken from the valve's own children at this moment and is not rebuilt when a
    // touch moves a pipe group under the pivot.
    pipes.clear();
    for (Pipe* pipe : GetSceneObject().GetComponentsInChildren<Pipe>(true)) pipes.emplace_back(pipe);
}

void ValveHandler::OnDisable() {
    engine::tween::Kill(&GetTransform());
    TutorialCaption::Remove(announcer);
}

Pipe* ValveHandler::GetPipeUnder() {
    if (!hitTestProvider) return nullptr;
    // The ray runs along +z from the valve with no layer filter, so it can meet unrelated
    // colliders; those that lead to no Pipe are passed over and the first one that does wins.
    for (const auto& hit : hitTestProvider->Cast2D(GetTransform().Position(), {0.f, 0.f, 1.f}, std::nullopt))
        if (hit.Collider)
            if (Pipe* pipe = hit.Collider->GetSceneObject().GetComponentInParent<Pipe>(true)) return pipe;
    return nullptr;
}

bool ValveHandler::IsTurning() const {
    const auto* root = pipesRoot.Get();
    // Any tween on the pivot counts, so the way back started by Reset blocks a new turn just as a
    // turn does.
    return root && engine::tween::IsTweening(root);
}

void ValveHandler::OnDragTouch(const engine::Vector3& crossProduct) {
    if (TurnsOn(crossProduct.z)) OnFingerTouch();
}

void ValveHandler::OnFingerTouch() {
    engine::scene::Transform* root = pipesRoot.Get();
    // Setup is tried on each touch until a pipe is found; a touch that finds none ends here
    // without any feedback.
    if (!pipeUnder) {
        Pipe* pipe = GetPipeUnder();
        if (!pipe) return;
        // Checked before pipeUnder is stored, so a valve without a pivot is not left half set up.
        if (!root) {
            engine::Log::Error("Valve '" + GetSceneObject().Name() + "' has no pipes root to turn");
            return;
        }
        pipeUnder = pipe;
        // The pipe's whole parent group goes under the pivot, which is why its siblings turn with
        // it.
        if (engine::scene::Transform* group = pipe->GetTransform().Parent()) group->SetParent(root, true);
        initRotation = root->LocalEulerAngles();
    }

    ServicesHub& hub = ServicesHub::Instance();
    if (const std::shared_ptr<IPuzzleHost> host = PuzzleHost::Get()) {
        host->SetCharactersState(CharactersState::HoseConnected, CharactersWait, {});
        host->SetCharactersState(CharactersState::Idle, CharactersWait, {});
    }
    CountVoiceLine();
    if (auto* tweener = blinkTweener.Get()) tweener->StopBlinkEffect();
    HideTutorial();
    hub.PlayerDataService()->SetWasValveTutorialCompleted(true);

    // The feedback above is given for touches during a turn too; from here on a second tween on
    // the same pivot must not start.
    if (!root || IsTurning()) return;

    FreeHoseConnections();
    hub.Sounds()->Play(TurnSound);
    if (auto vibration = hub.VibrationService()) vibration->PlayVibration(HapticType::MediumImpact);

    // The target counts from the pivot's world angles, applied as its local rotation.
    engine::Vector3 end = root->EulerAngles();
    // With z at 0 and rotateAngle 90 the target is -90; with rotateAngle -90 it is 90.
    end.z -= rotateAngle;
    auto turn = engine::tween::LocalRotate(*root, end, rotateTime, engine::tween::RotateMode::Shortest);
    if (curve.Length() > 0) turn.SetEase(curve);
    // The callback captures this, so the tween is linked to the valve's owner.
    turn.SetLink(GetOwner()).OnComplete([this] { OnTurnComplete(); });
}

void ValveHandler::OnTurnComplete() {
    // Hoses let go first, so the effects below show only at joints that are still connected
    // afterwards.
    FreeHoseConnections();
    PlayConnectionEffects();
}

void ValveHandler::PlayConnectionEffects() {
    Pipe* pipe = pipeUnder.Get();
    if (!pipe) return;
    auto assets =
        Modules::Trellon::Ioc::GetService<Vexo::Services::IAssetServices>(ServicesHub::Instance().Container());
    if (!assets) {
        engine::Log::Error("Valve: no asset services for the connection effect");
        return;
    }
    const auto blueprint = assets->VFXService().LoadVFXEffect(ConnectionEffect);
    if (!blueprint) return;
    const std::shared_ptr<IPuzzleHost> host = PuzzleHost::Get();
    engine::scene::Transform* gameRoot = host ? host->GameRoot() : nullptr;
    // Only the pipe found under the valve gets effects, one for each connected joint; its turned
    // siblings get none.
    for (const auto& joint : pipe->Connectors) {
        if (!joint || !joint->IsConnected()) continue;
        engine::scene::SceneObject& effect = engine::scene::Instantiate(
            blueprint.get(), joint->GetTransform().Position(), engine::Quaternion::Identity(), gameRoot);
        if (auto* particles = effect.GetComponentInChildren<engine::render::ParticleSystem>(true)) particles->Play();
        // The delayed destroy removes each copy after ConnectionEffectLife seconds, so repeated
        // turns do not pile them up.
        engine::scene::Destroy(&effect, ConnectionEffectLife);
    }
}

void ValveHandler::CountVoiceLine() {
    // With connectRand at 3, the first two touches return here and the third goes on to play a
    // line and start a new count.
    if (++connectCounter < connectRand) return;
    ServicesHub& hub = ServicesHub::Instance();
    const auto& lines =
        hub.PlayerDataService()->Skins().IsCurrentSkinFemale() ? connectSoundsFemale : connectSoundsMale;
    // An empty list plays nothing, but the count below still restarts.
    if (!lines.empty())
        hub.Sounds()->Play(lines[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))]);
    connectCounter = 0;
    connectRand = DrawConnectRand();
}

void ValveHandler::HideTutorial() {
    if (handPulsing) {
        handPulsing = false;
        // Without its callback the running pulse finishes and StartHandPulse is not called again,
        // while the sprite fades out.
        sequence.OnComplete(nullptr);
        if (auto* hand = tapHand.Get())
            if (auto* sprite = hand->GetComponentInChildren<engine::render::SpriteRenderer>(true))
                engine::tween::Fade(*sprite, 0.f, HandFadeTime);
    }
    TutorialCaption::Remove(announcer);
}

void ValveHandler::FreeHoseConnections() {
    if (Pipe* pipe = pipeUnder.Get()) {
        // Resetting a hose changes the neighbour list: walk a copy.
        const auto neighbours = pipe->NearPipes;
        // The cast gives null both for an empty entry and for a neighbour that is not a hose, so
        // one test covers both.
        for (const auto& near : neighbours)
            if (auto* hose = dynamic_cast<CorrugatedHose*>(near.Get())) hose->Reset();
    }
    // A socket of a turning pipe sends back any hose end on its way in.
    for (const auto& turned : pipes) {
        const Pipe* pipe = turned.Get();
        if (!pipe) continue;
        for (const auto& joint : pipe->Connectors)
            if (auto* socket = dynamic_cast<HoseConnector*>(joint.Get())) socket->BreakIncomingConnection();
    }
}

// Reset calls this before and after the way back, so anything the joints are given while the pivot
// moves is wiped as well.
void ValveHandler::ClearConnectors() {
    Pipe* pipe = pipeUnder.Get();
    if (!pipe) return;
    for (const auto& joint : pipe->Connectors) {
        if (!joint) continue;
        joint->SetLiquid(LiquidType::None);
        joint->SetIsPouring(false);
    }
}

void ValveHandler::Reset() {
    engine::scene::Transform* root = pipesRoot.Get();
    // Before the first successful touch there is no stored rotation to return to. The setup is
    // kept after a reset: the group stays under the pivot and initRotation is not taken again.
    if (!pipeUnder || !root) return;
    ClearConnectors();
    // A turn still running would fight the way back.
    engine::tween::Kill(root);
    engine::tween::LocalRotate(*root, initRotation, rotateTime, engine::tween::RotateMode::Shortest)
        .SetLink(GetOwner())
        .OnComplete([this] { ClearConnectors(); });
}

void ValveHandler::TryShowTutorial() {
    if (ServicesHub::Instance().PlayerDataService()->WasValveTutorialCompleted()) return;
    engine::scene::SceneObject* hand = tapHand.Get();
    if (hand) hand->SetActive(true);
    if (auto* tweener = blinkTweener.Get()) tweener->StartBlinkEffect();
    // announcer holds a single caption, so the previous one has to go before it is overwritten.
    TutorialCaption::Remove(announcer);
    if (ITutorialAnnouncer* shown = TutorialCaption::Show(TutorialTextKey, duration))
        announcer = TutorialCaption::ObjectOf(shown);
    if (hand) {
        // Each pulse grows from this size and returns to it, so it is read before the first one
        // starts.
        initScale = hand->GetTransform().LocalScale();
        // Must be set before the call below, which returns at once while it is false.
        handPulsing = true;
        StartHandPulse();
    }
}

// One pulse that calls itself again on completion, checking handPulsing each round. With the
// default duration 0.5 and bounceSize 1.2 the hand grows to 1.2 times its size in half a second
// and shrinks back in another half.
void ValveHandler::StartHandPulse() {
    engine::scene::SceneObject* hand = tapHand.Get();
    if (!hand || !handPulsing) return;
    engine::scene::Transform& t = hand->GetTransform();
    sequence = engine::tween::NewSequence(GetOwner());
    sequence.Append(engine::tween::Scale(t, initScale * bounceSize, duration).SetEase(engine::tween::Ease::OutCubic))
        .Append(engine::tween::Scale(t, initScale, duration).SetEase(engine::tween::Ease::InCubic));
    sequence.OnComplete([this] { StartHandPulse(); });
    sequence.Play();
}

// The registered fields are the same ones the copy constructor carries over, so a new authored
// field belongs in both places. Runtime state such as pipeUnder, initRotation and connectCounter
// stays out of both.
ENGINE_REGISTER_TYPE(ValveHandler) {
    r.Name("Sprocklet.Pipes.ValveHandler").Base<engine::scene::Component>();
    r.Field("pipesRoot", &ValveHandler::pipesRoot)
        .Field("rotateAngle", &ValveHandler::rotateAngle)
        .Field("curve", &ValveHandler::curve)
        .Field("valveModel", &ValveHandler::valveModel)
        .Field("leftArrow", &ValveHandler::leftArrow)
        .Field("rightArrow", &ValveHandler::rightArrow)
        .Field("tapHand", &ValveHandler::tapHand)
        .Field("duration", &ValveHandler::duration)
        .Field("bounceSize", &ValveHandler::bounceSize)
        .Field("blinkTweener", &ValveHandler::blinkTweener)
        .Field("connectSoundsMale", &ValveHandler::connectSoundsMale)
        .Field("connectSoundsFemale", &ValveHandler::connectSoundsFemale);
}

}  // namespace Sprocklet::Pipes
