#pragma once
// A pipe that sends the segment's level key flying to the HUD when the liquid reaches its middle.
#include "engine/scene/SceneObject.h"
#include "puzzle/Pipes/Pipe.h"

namespace Sprocklet::Pipes {

class KeyPipe : public engine::content::SerializedComponent<KeyPipe, Pipe> {
public:
    // The object carrying the level key (an ILevelKey).
    Ref<engine::scene::SceneObject> levelKey;

    bool HasActiveWaterFlow() const override { return hasActiveWaterFlow; }
    // Every assignment schedules the flight (unscaled); a collected key ignores it.
    void SetHasActiveWaterFlow(bool value) override;

    KeyPipe() = default;
    // Kept: Pipe's copy carries the flow state, which no registered field holds.
    KeyPipe(const KeyPipe& other) : SerializedComponent(other), levelKey(other.levelKey) {}
};
ENGINE_DECLARE_TYPE(KeyPipe);

}  // namespace Sprocklet::Pipes
