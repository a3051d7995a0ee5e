/*
 * Turns pointer events into touches on valves, using the game camera to cast rays from screen
 * points. A press goes straight to the first valve it hits, while a drag must also pass the swipe
 * test before it reaches OnFingerTouch. A non-null input means the handlers are subscribed;
 * Deinitialize removes them and clears it, and must run before the object goes, since the handlers
 * point at it.
 */
#include "puzzle/Valves/ValveInputManager.h"

#include "engine/core/base/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Helpers/RayCastProvider.h"
#include "puzzle/Host/PuzzleHost.h"
#include "puzzle/Valves/ValveHandler.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

using Sprocklet::Input::IInputService;
using Sprocklet::Input::PointerEventData;

namespace {

engine::Vector3 ScreenPoint(engine::Vector2 p) {
    return {p.x, p.y, 0.f};
}

}  // namespace

ValveInputManager::ValveInputManager()
    : ValveInputManager(Vexo::Services::ServicesHub::Instance().Find<IInputService>()) {
    // The other constructor has already run, so this tests the member; with a null service nothing
    // was subscribed.
    if (!input) engine::Log::Error("ValveInputManager: no input service is registered; valves take no touches");
}

ValveInputManager::ValveInputManager(std::shared_ptr<IInputService> inputService)
    : hitTestProvider(std::make_shared<HelperClasses::RayCastProvider>(HitTestDistance)),
      input(std::move(inputService)) {
    if (!input) return;
    using Handler = IInputService::PointerEvent::Handler;
    input->OnPointerDown().Add(lifetime.GetOwner(), Handler(this, &ValveInputManager::Input_OnPointerDown));
    input->OnDrag().Add(lifetime.GetOwner(), Handler(this, &ValveInputManager::Input_OnDragEnd));
}

ValveInputManager::~ValveInputManager() {
    // In a destructor the virtual call resolves to this class's version, so an override in a
    // derived class does not run from here.
    Deinitialize();
}

void ValveInputManager::Deinitialize() {
    // A null input makes a second call do nothing, so calling this by hand before destruction is
    // fine.
    if (!input) return;
    input->OnPointerDown().Remove(this, &ValveInputManager::Input_OnPointerDown);
    input->OnDrag().Remove(this, &ValveInputManager::Input_OnDragEnd);
    // Released only after both removals, which reach the events through it.
    input.reset();
    lifetime.Kill();
}

void ValveInputManager::Input_OnPointerDown(const PointerEventData& data) {
    const std::shared_ptr<IPuzzleHost> host = PuzzleHost::Get();
    engine::render::Camera* camera = host ? host->GameCamera() : nullptr;
    if (!camera || !hitTestProvider) return;
    const engine::Ray ray = camera->ScreenPointToRay(ScreenPoint(data.position));
    for (const auto& hit : hitTestProvider->Cast(ray, HelperClasses::LayerManager::ValveMovementLayer())) {
        if (!hit.Collider) continue;
        if (ValveHandler* valve = hit.Collider->GetSceneObject().GetComponentInParent<ValveHandler>(true)) {
            currentValveHander = valve;
            valve->OnFingerTouch();
            // Stops at the first valve, so one press touches at most one even when the ray passes
            // through several.
            return;
        }
    }
}

void ValveInputManager::Input_OnDragEnd(const PointerEventData& data) {
    const std::shared_ptr<IPuzzleHost> host = PuzzleHost::Get();
    engine::render::Camera* camera = host ? host->GameCamera() : nullptr;
    if (!camera || !hitTestProvider) return;
    // The ray goes through the press point, not the current one, so the drag keeps to the valve it
    // began on however far the finger moves.
    const engine::Ray ray = camera->ScreenPointToRay(ScreenPoint(data.pressPosition));
    ValveHandler* valve = nullptr;
    for (const auto& hit : hitTestProvider->Cast2D(ray, HelperClasses::LayerManager::DefaultLayer())) {
        if (!hit.Collider) continue;
        if ((valve = hit.Collider->GetSceneObject().GetComponentInParent<ValveHandler>(true))) break;
    }
    if (!valve) return;
    currentValveHander = valve;
    // The swipe test compares screen points, so the valve's world position is projected first.
    const engine::Vector3 onScreen = camera->WorldToScreenPoint(valve->GetTransform().Position());
    if (!IsTurningSwipe({onScreen.x, onScreen.y}, data.pressPosition, data.position, valve->rotateAngle)) return;
    // Every movement that passes touches the valve; a running turn ends the touch after its feedback.
    valve->OnFingerTouch();
}

bool ValveInputManager::IsTurningSwipe(engine::Vector2 valve, engine::Vector2 press, engine::Vector2 position,
                                       float rotateAngle) const {
    const engine::Vector2 a = press - valve;
    const engine::Vector2 b = position - press;
    if ((a - b).Magnitude() < minSwipeDistance) return false;
    // For a valve at (0, 0) and a press at (200, 0), moving to (200, -300) gives a = (200, 0), b =
    // (0, -300), a distance of about 361 and z = -60000, which turns a valve of 90 but not one of
    // -90. Moving to (200, 300) gives z = 60000 and the opposite answer. The sign rule matches
    // ValveHandler::TurnsOn, so change both together.
    const float z = a.x * b.y - a.y * b.x;
    return (z < 0.f) == (rotateAngle > 0.f);
}

}  // namespace Sprocklet::Pipes
