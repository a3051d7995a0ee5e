#pragma once
// Tuning of the draggable hoses: how a dragged end follows the finger, its offsets before plugging in,
// automatic turning toward a socket, the disconnect cool-down and the locked connector's atlas.
#include <memory>

#include "engine/core/math/Vector2.h"
#include "engine/core/meta/ObjectPtr.h"
#include "engine/core/meta/TypeRegistry.h"

namespace engine::render {
class Texture2D;
}

namespace Sprocklet::Data {

enum class HoseMovementType { None = 0, MovementDirection = 1, FixedLocalOffset = 2, WorldOffset = 3 };
ENGINE_DECLARE_TYPE(HoseMovementType);

class HoseData {
public:
    // The hose-end tween settings asset as the puzzle's settings class (null when none is set).
    template <class T>
    std::shared_ptr<T> HoseTweenSettings() const {
        return hoseTweenSettings.As<T>();
    }
    HoseMovementType MovementType() const { return movementType; }
    engine::Vector2 HoseMovementOffset() const { return hoseMovementOffset; }
    float FingerOffset() const { return baseFingerOffset; }
    float OffsetBeforeConnect() const { return offsetBeforeConnect; }
    float ConnectorDefaultHeight() const { return connectorDefaultHeight; }
    bool IsAutoRotateEnabled() const { return isAutoRotateEnabled; }
    float AutoRotateRadius() const { return autoRotateRadius; }
    float TimerForDisconnect() const { return timerForDisconnect; }
    const std::shared_ptr<engine::render::Texture2D>& AtlassForConnected() const { return atlassForConnected; }
    void UpdateFingerOffset(float offset) { baseFingerOffset = offset; }

    engine::ObjectPtr hoseTweenSettings;
    HoseMovementType movementType = HoseMovementType::None;
    float baseFingerOffset = 0.f;
    float offsetBeforeConnect = 4.f;
    float connectorDefaultHeight = 0.4f;
    bool isAutoRotateEnabled = false;
    float autoRotateRadius = 3.f;
    float timerForDisconnect = 1.f;
    std::shared_ptr<engine::render::Texture2D> atlassForConnected;
    engine::Vector2 hoseMovementOffset{0.f, 0.f};
};
ENGINE_DECLARE_TYPE(HoseData);

}  // namespace Sprocklet::Data
