#pragma once
// The touch input of a segment's pins; created and owned by the pipes controller. A tap whose 3D ray
// meets a pin on "PinMovement" pulls that pin.
#include <memory>

#include "engine/core/base/Lifetime.h"
#include "engine/scene/Ref.h"
#include "puzzle/Helpers/IHitTestProvider.h"
#include "services/Interfaces/IInputService.h"

namespace Sprocklet::Pipes {

class PinStickHandler;

class PinInputManager {
public:
    static constexpr float HitTestDistance = 100.f;

    // Subscribes to the hub's input service (a missing one is logged: no pin input then).
    PinInputManager();
    // Listens to the given input service (null: none).
    explicit PinInputManager(std::shared_ptr<Sprocklet::Input::IInputService> input);
    PinInputManager(const PinInputManager&) = delete;
    PinInputManager& operator=(const PinInputManager&) = delete;
    virtual ~PinInputManager();
    // Stops receiving pointer events.
    virtual void StopReceivingEvents();

    void Input_OnPointerDown(const Sprocklet::Input::PointerEventData& data);

    engine::scene::Ref<PinStickHandler> currentPinHander;
    std::shared_ptr<Utils::IHitTestProvider> hitTestProvider;

private:
    std::shared_ptr<Sprocklet::Input::IInputService> input;
    engine::LifetimeAnchor lifetime;
};

}  // namespace Sprocklet::Pipes
