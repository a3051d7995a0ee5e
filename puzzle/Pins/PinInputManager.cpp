/*
 * Sends a press on the screen to the pin under it. Construction subscribes to the pointer-down
 * event, each press becomes a ray from the game camera, and the first hit that belongs to a
 * PinStickHandler takes the touch. The subscription ends with StopReceivingEvents or the
 * destructor, whichever comes first.
 */
#include "puzzle/Pins/PinInputManager.h"

#include "engine/core/base/Log.h"
#include "engine/physics3d/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Helpers/RayCastProvider.h"
#include "puzzle/Host/PuzzleHost.h"
#include "puzzle/Pins/PinStickHandler.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

using Sprocklet::Input::IInputService;
using Sprocklet::Input::PointerEventData;

PinInputManager::PinInputManager() : PinInputManager(Vexo::Services::ServicesHub::Instance().Find<IInputService>()) {
    // The delegated constructor has already run and left the object without a subscription.
    if (!input) engine::Log::Error("PinInputManager: no input service is registered; pins take no touches");
}

PinInputManager::PinInputManager(std::shared_ptr<IInputService> inputService)
    : hitTestProvider(std::make_shared<HelperClasses::RayCastProvider>(HitTestDistance)),
      input(std::move(inputService)) {
    if (!input) return;
    input->OnPointerDown().Add(lifetime.GetOwner(),
                               IInputService::PointerEvent::Handler(this, &PinInputManager::Input_OnPointerDown));
}

PinInputManager::~PinInputManager() {
    // In a destructor the virtual call resolves to this class's version, not to an override.
    StopReceivingEvents();
}

void PinInputManager::StopReceivingEvents() {
    if (!input) return;
    input->OnPointerDown().Remove(this, &PinInputManager::Input_OnPointerDown);
    // Dropping the service turns a second stop, such as the destructor's, into a no-op.
    input.reset();
    lifetime.Kill();
}

void PinInputManager::Input_OnPointerDown(const PointerEventData& data) {
    const std::shared_ptr<IPuzzleHost> host = PuzzleHost::Get();
    engine::render::Camera* camera = host ? host->GameCamera() : nullptr;
    if (!camera || !hitTestProvider) return;
    const engine::Ray ray = camera->ScreenPointToRay({data.position.x, data.position.y, 0.f});
    for (const auto& hit : hitTestProvider->Cast(ray, HelperClasses::LayerManager::PinMovementLayer())) {
        // Hits without a collider or a pin are passed over, so a pin behind them can still be
        // reached.
        if (!hit.Collider) continue;
        if (PinStickHandler* pin = hit.Collider->GetSceneObject().GetComponentInParent<PinStickHandler>(true)) {
            currentPinHander = pin;
            pin->OnFingerTouch();
            return;
        }
    }
}

}  // namespace Sprocklet::Pipes
