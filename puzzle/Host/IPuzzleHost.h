#pragma once
// What the puzzle reads of the level runtime and the UI above it: the game root's camera and root,
// the running level, its active segment and the UI manager's active screen. The level runtime
// implements it and registers it in the services hub's container; PuzzleHost::Get finds it.
// Pointers answered here are valid for the call only: keep a Ref to hold one.
#include <functional>
#include <optional>
#include <vector>

#include "engine/content/SerializedDictionary.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/meta/Event.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "services/Data/Levels/LevelTypes.h"
#include "services/Data/Pipes/PipeTypes.h"
#include "services/Interfaces/CharactersState.h"
#include "services/Themes/ThemeType.h"

namespace engine::render {
class Camera;
}
namespace engine::scene {
class SceneObject;
class Transform;
}  // namespace engine::scene

namespace Sprocklet::Pipes {

class BaseConnector;

// A segment's final connectors with the liquids each accepts, in authoring order.
using FinalConnectorsList =
    engine::content::SerializedDictionary<engine::scene::Ref<BaseConnector>, std::vector<LiquidType>>;

class IPuzzleHost {
public:
    virtual ~IPuzzleHost() = default;

    // The game root: the camera that shows the puzzle, and the parent of transient effects.
    virtual engine::render::Camera* GameCamera() const = 0;
    virtual engine::scene::Transform* GameRoot() const = 0;

    // The running level (null object and defaults between levels).
    virtual engine::scene::SceneObject* LevelObject() const = 0;
    virtual LevelContentType LevelKind() const = 0;
    virtual SpecialMechanicsType SpecialMechanicType() const = 0;
    virtual Vexo::Services::ThemeType CurrentLevelThemeType() const = 0;
    // Projection times view of the camera the segment's pre-zoom will reach, once computed.
    virtual std::optional<engine::Matrix4x4> MvpSegmentMatrix() const = 0;

    // The active segment.
    virtual bool WasSegmentCompletedSuccessfully() const = 0;
    // Applies a state to the segment's characters; onComplete runs 2 s later per character it applied to.
    virtual void SetCharactersState(Sprocklet::Characters::CharactersState state, float waitTime,
                                    std::function<void()> onComplete) = 0;
    // Null when there is no active segment or it has no final connectors of its own.
    virtual const FinalConnectorsList* FinalConnectors() const = 0;
    virtual engine::scene::Transform* TutorialTextRoot() const = 0;
    // The parent of the segment's droplets, made on first use.
    virtual engine::scene::Transform* LiquidContainer() = 0;
    // Where the segment's water route starts from the next route update on.
    virtual void SetInitConnector(BaseConnector* connector) = 0;
    // Raised once when the active segment completes, after its success flag is set.
    virtual engine::Event<>& OnSegmentComplete() = 0;

    // The UI: its camera, the parent of the screen shown now, and the scale factor of its canvas.
    virtual engine::render::Camera* UiCamera() const = 0;
    virtual engine::scene::Transform* ActiveScreenParent() const = 0;
    virtual float CanvasScaleFactor() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IPuzzleHost) {
    r.Name("Sprocklet.Pipes.IPuzzleHost").AsInterface();
}

}  // namespace Sprocklet::Pipes
