/*
 * Turns pointer events into the pick-up, drag and release of one hose end at a time. A press casts
 * a ray, takes the first usable handler and remembers it; drags and the release go to that handler
 * until the release forgets it. Alongside, it sets the characters' state, plays a haptic tap and
 * an occasional voice line, and keeps the input service's hose drag flag. The game camera is
 * fetched from the puzzle host on each use, and without one a press does nothing.
 */
#include "puzzle/Hoses/HoseInputManager.h"

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Helpers/RayCastProvider.h"
#include "puzzle/Hoses/HoseMovementHandler.h"
#include "puzzle/Host/PuzzleHost.h"
#include "services/Hub/ServicesHub.h"
#include "services/Player/Skins.h"

namespace Sprocklet::Pipes {

using Sprocklet::Characters::CharactersState;
using Sprocklet::Input::IInputService;
using Sprocklet::Input::PointerEventData;
using Vexo::Services::ServicesHub;

namespace {
int DrawPickupRand() {
    // The upper bound is left out, as the index draw in CountVoiceLine also needs, so this gives
    // 1, 2 or 3.
    return engine::Random::Range(1, 4);
}
}  // namespace

HoseInputManager::HoseInputManager() : HoseInputManager(ServicesHub::Instance().Find<IInputService>()) {
    // The delegated constructor has already finished, so this tests the member it filled.
    if (!input) engine::Log::Error("HoseInputManager: no input service is registered; hoses take no touches");
}

HoseInputManager::HoseInputManager(std::shared_ptr<IInputService> inputService)
    : hitTestProvider(std::make_shared<HelperClasses::RayCastProvider>(HitTestDistance)),
      pickupRand(DrawPickupRand()),
      input(std::move(inputService)) {
    if (!input) return;
    const engine::Owner owner = lifetime.GetOwner();
    input->OnPointerDown().Add(owner,
                               IInputService::PointerEvent::Handler(this, &HoseInputManager::Input_OnPointerDown));
    input->OnPointerUp().Add(owner, IInputService::PointerEvent::Handler(this, &HoseInputManager::Input_OnPointerUp));
    input->OnDrag().Add(owner, IInputService::PointerEvent::Handler(this, &HoseInputManager::Input_OnDrag));
}

HoseInputManager::~HoseInputManager() {
    // Inside a destructor a virtual call stops at this class, so a subclass's override of
    // Deinitialize is not reached from here.
    Deinitialize();
}

void HoseInputManager::Deinitialize() {
    // The service pointer doubles as the "still listening" mark: it is dropped below, so a second
    // call, such as the destructor's after an explicit one, does nothing.
    if (!input) return;
    input->OnPointerDown().Remove(this, &HoseInputManager::Input_OnPointerDown);
    input->OnPointerUp().Remove(this, &HoseInputManager::Input_OnPointerUp);
    input->OnDrag().Remove(this, &HoseInputManager::Input_OnDrag);
    input->SetIsDraggingHose(false);
    input.reset();
    lifetime.Kill();
}

bool HoseInputManager::WorldPoint(const engine::Vector2& screen, engine::Vector2& world) const {
    const std::shared_ptr<IPuzzleHost> host = PuzzleHost::Get();
    engine::render::Camera* camera = host ? host->GameCamera() : nullptr;
    if (!camera) return false;
    const engine::Vector3 p = camera->ScreenToWorldPoint({screen.x, screen.y, 0.f});
    // Depth is dropped because the handlers drag in the plane. On a false return `world` is left
    // as it was.
    world = {p.x, p.y};
    return true;
}

engine::Vector3 HoseInputManager::WorldTouchPositionOnObject(const engine::Vector2& screenPosition,
                                                             const engine::scene::Transform& obj) const {
    const std::shared_ptr<IPuzzleHost> host = PuzzleHost::Get();
    engine::render::Camera* camera = host ? host->GameCamera() : nullptr;
    if (!camera) return obj.Position();
    return camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, DistanceToObject(obj)});
}

float HoseInputManager::DistanceToObject(const engine::scene::Transform& obj) const {
    const std::shared_ptr<IPuzzleHost> host = PuzzleHost::Get();
    engine::render::Camera* camera = host ? host->GameCamera() : nullptr;
    if (!camera) return 0.f;
    // Signed distance along z: an object at 0 and a camera at -10 give 10.
    return obj.Position().z - camera->GetTransform().Position().z;
}

void HoseInputManager::Input_OnPointerDown(const PointerEventData& data) {
    const std::shared_ptr<IPuzzleHost> host = PuzzleHost::Get();
    engine::render::Camera* camera = host ? host->GameCamera() : nullptr;
    if (!camera || !hitTestProvider) return;
    const engine::Ray ray = camera->ScreenPointToRay({data.position.x, data.position.y, 0.f});
    HoseMovementHandler* handler = nullptr;
    // A blocked end does not stop the search, so another end further along the hits can still be
    // picked. The handler is looked up through the parents because the collider may sit on a child
    // object.
    for (const auto& hit : hitTestProvider->Cast(ray, HelperClasses::LayerManager::HoseMovementLayer())) {
        if (!hit.Collider) continue;
        HoseMovementHandler* h = hit.Collider->GetSceneObject().GetComponentInParent<HoseMovementHandler>(true);
        if (h && !h->IsMaskedForInteraction()) {
            handler = h;
            break;
        }
    }
    if (!handler) return;
    // The follow-up holds the host weakly, so a pending state change does not keep a closed puzzle
    // alive.
    host->SetCharactersState(CharactersState::HosePickUp, 2.f, [weak = std::weak_ptr<IPuzzleHost>(host)] {
        if (auto h = weak.lock()) h->SetCharactersState(CharactersState::HoseInHands, 2.f, {});
    });
    if (auto vibration = ServicesHub::Instance().VibrationService())
        vibration->PlayVibration(Vexo::Services::HapticType::LightImpact);
    // Counted before the handler is asked, so a press on an end that then refuses to disconnect
    // counts too.
    CountVoiceLine();
    currentHoseHandler = handler;
    engine::Vector2 world;
    if (WorldPoint(data.position, world)) handler->OnFingerTouch(world);
}

void HoseInputManager::CountVoiceLine() {
    // With a drawn value of 3, two pick-ups stay silent and the third speaks; then the count
    // restarts with a new draw.
    if (++pickupCounter < pickupRand) return;
    ServicesHub& hub = ServicesHub::Instance();
    auto player = hub.PlayerDataService();
    // Without player data the male lines are used.
    const bool female = player && player->Skins().IsCurrentSkinFemale();
    const auto& lines = female ? pickUpSoundsFemale : pickUpSoundsMale;
    if (auto sounds = hub.Sounds(); sounds && !lines.empty())
        sounds->Play(lines[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(lines.size())))]);
    pickupCounter = 0;
    pickupRand = DrawPickupRand();
}

void HoseInputManager::Input_OnDrag(const PointerEventData& data) {
    HoseMovementHandler* handler = currentHoseHandler.Get();
    if (!handler) return;
    engine::Vector2 world;
    if (!WorldPoint(data.position, world)) return;
    handler->OnFingerDrag(world);
    if (!input) return;
    // This is where the end really is, not the finger: the handler moves its transform in the
    // physics step and so trails behind.
    const engine::Vector3 at = handler->GetTransform().Position();
    input->SetCurrentHosePosition({at.x, at.y, 0.f});
    input->SetIsDraggingHose(true);
}

void HoseInputManager::Input_OnPointerUp(const PointerEventData&) {
    if (HoseMovementHandler* handler = currentHoseHandler.Get()) handler->OnFingerTouchEnd();
    // The flag has to be read before it is cleared below, since it tells whether the characters
    // should return to idle.
    if (input && input->IsDraggingHose())
        if (auto host = PuzzleHost::Get()) host->SetCharactersState(CharactersState::Idle, 2.f, {});
    if (input) input->SetIsDraggingHose(false);
    currentHoseHandler = nullptr;
}

}  // namespace Sprocklet::Pipes
