#pragma once
// Where a pin holds pipes apart: every rigid joint that touches its trigger (valve pipes excepted) is
// moved far away and kept from spouting, so its pipe leaves the network. Opening the handler brings
// the joints back and raises OnPinOpened (the pipes controller asks for a route update).
#include <optional>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Sprocklet::Pipes {

class BaseConnector;
class PipeConnector;

class PinHandler : public engine::content::SerializedComponent<PinHandler> {
public:
    // How far the hiding places lie from the handler.
    static constexpr float ShiftOffset = 100.f;
    static constexpr float HolderDepth = -5.f;

    // Raised when a pin handler opens.
    static engine::Event<>& OnPinOpened();

    engine::scene::Ref<engine::scene::SceneObject> pinHolder;
    bool isPinOpen = false;
    // Made at the first joint that touches the handler.
    std::optional<std::vector<engine::scene::Ref<PipeConnector>>> connectorsUnder;
    engine::content::SerializedDictionary<engine::scene::Ref<BaseConnector>, engine::Vector3> initPositions;
    engine::Vector3 shiftVector;
    int shiftIndex = 1;

    // Brings the hidden joints back (once); only a pin's release calls it.
    void OnFingerTouch();

    PinHandler() = default;
    // A copy starts closed with nothing hidden.
    PinHandler(const PinHandler&) = delete;  // cloned from its registered fields

protected:
    void OnEnable() override;
    void OnTriggerBegin(engine::physics3d::Collider& other) override;
};
ENGINE_DECLARE_TYPE(PinHandler);

}  // namespace Sprocklet::Pipes
