#pragma once
// The touch input of a segment's hoses; created and owned by the pipes controller. A press whose ray
// meets a hose end on "HoseMovement" picks that end up; drags and the release go to its handler.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "puzzle/Helpers/IHitTestProvider.h"
#include "services/Interfaces/IInputService.h"

namespace Sprocklet::Pipes {

class HoseMovementHandler;

class HoseInputManager {
public:
    static constexpr float HitTestDistance = 100.f;

    // Subscribes to the hub's input service (a missing one is logged: no hose input then).
    HoseInputManager();
    explicit HoseInputManager(std::shared_ptr<Sprocklet::Input::IInputService> input);
    HoseInputManager(const HoseInputManager&) = delete;
    HoseInputManager& operator=(const HoseInputManager&) = delete;
    virtual ~HoseInputManager();
    // Stops listening to the input service and clears its hose drag flag.
    virtual void Deinitialize();

    void Input_OnPointerDown(const Sprocklet::Input::PointerEventData& data);
    void Input_OnDrag(const Sprocklet::Input::PointerEventData& data);
    void Input_OnPointerUp(const Sprocklet::Input::PointerEventData& data);

    // The world point under a screen point at the depth of `obj` in front of the game camera; the
    // object's own position without a game camera.
    engine::Vector3 WorldTouchPositionOnObject(const engine::Vector2& screenPosition,
                                               const engine::scene::Transform& obj) const;
    // The object's z less the game camera's z; 0 without a game camera.
    float DistanceToObject(const engine::scene::Transform& obj) const;

    std::shared_ptr<Utils::IHitTestProvider> hitTestProvider;
    engine::scene::Ref<HoseMovementHandler> currentHoseHandler;
    std::vector<std::string> pickUpSoundsMale{"male_voice_small_reaction_gofra_take_02",
                                              "male_voice_small_reaction_gofra_take_03",
                                              "male_voice_small_reaction_gofra_take_08"};
    // One line only; content should confirm it.
    std::vector<std::string> pickUpSoundsFemale{"male_voice_small_reaction_gofra_take_06"};
    int pickupCounter = 0;
    int pickupRand = 1;

private:
    // The world point (depth 0) of a screen point; false without a game camera.
    bool WorldPoint(const engine::Vector2& screen, engine::Vector2& world) const;
    void CountVoiceLine();

    std::shared_ptr<Sprocklet::Input::IInputService> input;
    engine::LifetimeAnchor lifetime;
};

}  // namespace Sprocklet::Pipes
