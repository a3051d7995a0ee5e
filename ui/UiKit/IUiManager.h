#pragma once
// The UI root as every caller sees it: the camera that renders the UI, the screen and popup managers,
// showing and hiding by id (a screen when the screen table has the id, else a popup), the full-screen
// fades, the cheat switch and the root's money counter. The root registers itself in the service
// registry under this interface.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace engine::render {
class Camera;
}

namespace Modules::UiKit {

namespace FlowKit {
class IScreenSettings;
class IScreenStateEvents;
}  // namespace FlowKit

class UiScreenManager;
class UiPopupManager;
class MoneyWidget;

class IUiManager {
public:
    // A parameterless callback; empty means none.
    using Callback = std::function<void()>;

    virtual ~IUiManager() = default;
    virtual UiScreenManager* ScreenManager() const = 0;
    virtual UiPopupManager* PopupManager() const = 0;
    virtual engine::render::Camera* UiCamera() const = 0;
    virtual void Show(const std::string& id, const std::string& showReason,
                      std::shared_ptr<FlowKit::IScreenSettings> settings,
                      std::shared_ptr<FlowKit::IScreenStateEvents> stateEvents) = 0;
    virtual void Hide(const std::string& id, const std::string& result, Callback hideCallback,
                      Callback hiddenCallback) = 0;
    virtual void FadeIn(Callback callback) = 0;
    virtual void FadeOut(Callback callback) = 0;
    virtual void FadeInOut(Callback inCallback, Callback outCallback) = 0;
    virtual bool Cheats() const = 0;
    // The first active money counter below the root, searched on every read; null without one.
    virtual Modules::UiKit::MoneyWidget* MoneyWidget() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IUiManager) {
    r.Name("Modules.UiKit.IUiManager").AsInterface();
}

}  // namespace Modules::UiKit
