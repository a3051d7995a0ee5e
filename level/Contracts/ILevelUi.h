#pragma once
// What the level runtime uses of the UI manager: the active in-game screen, the announcer popup, the UI
// camera and the active screen's parent (for captions), the canvas scale and the developer cheats
// switch. The UI above this folder implements it and registers it in the global service registry;
// callers tolerate its absence. Pointers are valid for the call only.
#include "engine/core/meta/TypeRegistry.h"

namespace engine::render {
class Camera;
}
namespace engine::scene {
class Transform;
}

namespace Sprocklet::Game {

class IInGameScreen;
class IAnnouncerPopup;

class ILevelUi {
public:
    virtual ~ILevelUi() = default;
    // The screen manager's active screen when it is the in-game screen, else null.
    virtual IInGameScreen* ActiveInGameScreen() = 0;
    // The announcer popup, shown ("Common", reason "show_anouncer_popup") when no live one exists.
    virtual IAnnouncerPopup* AnnouncerPopup() = 0;
    virtual engine::render::Camera* UiCamera() const = 0;
    virtual engine::scene::Transform* ActiveScreenParent() const = 0;
    virtual float CanvasScaleFactor() const = 0;
    virtual bool Cheats() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ILevelUi) {
    r.Name("Sprocklet.Game.ILevelUi").AsInterface();
}

}  // namespace Sprocklet::Game
