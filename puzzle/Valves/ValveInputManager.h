#pragma once
// The touch input of a segment's valves; created and owned by the pipes controller. A tap on a valve
// (3D ray on "ValveMovement") turns it; a drag whose press began on a valve (2D ray on "Default")
// turns it when the swipe goes round the valve in its turning direction.
#include <memory>

#include "engine/core/base/Lifetime.h"
#include "engine/core/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "puzzle/Helpers/IHitTestProvider.h"
#include "services/Interfaces/IInputService.h"

namespace Sprocklet::Pipes {

class ValveHandler;

class ValveInputManager {
public:
    static constexpr float HitTestDistance = 100.f;

    // Subscribes to the hub's input service (a missing one is logged: no valve input then).
    ValveInputManager();
    // Listens to the given input service (null: none).
    explicit ValveInputManager(std::shared_ptr<Sprocklet::Input::IInputService> input);
    ValveInputManager(const ValveInputManager&) = delete;
    ValveInputManager& operator=(const ValveInputManager&) = delete;
    virtual ~ValveInputManager();
    // Stops listening to the input service.
    virtual void Deinitialize();

    void Input_OnPointerDown(const Sprocklet::Input::PointerEventData& data);
    // On every drag movement.
    void Input_OnDragEnd(const Sprocklet::Input::PointerEventData& data);

    // Is a swipe from `press` to `position` around a valve at screen point `valve` a turn of a valve
    // turning by `rotateAngle`: |a - b| reaches minSwipeDistance and z = a x b goes the valve's way,
    // with a = press - valve and b = position - press.
    bool IsTurningSwipe(engine::Vector2 valve, engine::Vector2 press, engine::Vector2 position,
                        float rotateAngle) const;

    engine::scene::Ref<ValveHandler> currentValveHander;
    std::shared_ptr<Utils::IHitTestProvider> hitTestProvider;
    float minSwipeDistance = 300.f;

private:
    std::shared_ptr<Sprocklet::Input::IInputService> input;
    engine::LifetimeAnchor lifetime;
};

}  // namespace Sprocklet::Pipes
