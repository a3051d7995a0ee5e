#pragma once
// What the popup "Unlock" shows (a sprite, a 3D reward from a factory or a template, an animator state,
// an amount) and what runs once it has hidden. Every reward screen builds one.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/FlowKit/IScreenSettings.h"

namespace engine::render {
class Sprite;
}
namespace engine::scene {
class SceneObject;
class Transform;
}  // namespace engine::scene

namespace Modules::UiKit {

class IPopupUnlockSettings : public virtual FlowKit::IScreenSettings {
public:
    using Factory = std::function<engine::scene::SceneObject*(engine::scene::Transform& parent)>;

    // Null hides the image.
    virtual std::shared_ptr<engine::render::Sprite> RewardSprite() const = 0;
    // A 3D reward copied under the popup's reward root; used when no factory is given.
    virtual std::shared_ptr<engine::scene::SceneObject> RewardObject() const = 0;
    // Builds the 3D reward under the given parent; takes precedence over RewardObject.
    virtual Factory RewardObjectFactory() const = 0;
    // An animator state played on the 3D reward; none plays none.
    virtual std::optional<std::string> RewardObjectAnimatorStateName() const = 0;
    // Shown when greater than 1.
    virtual int RewardAmount() const = 0;
    // Runs after the popup has hidden.
    virtual std::function<void()> OnScreenHide() const = 0;
};

class PopupUnlockSettings : public IPopupUnlockSettings {
public:
    std::shared_ptr<engine::render::Sprite> RewardSprite() const override { return rewardSprite; }
    std::shared_ptr<engine::scene::SceneObject> RewardObject() const override { return rewardObject; }
    Factory RewardObjectFactory() const override { return rewardObjectFactory; }
    std::optional<std::string> RewardObjectAnimatorStateName() const override { return rewardObjectAnimatorStateName; }
    int RewardAmount() const override { return rewardAmount; }
    std::function<void()> OnScreenHide() const override { return onScreenHide; }

    std::shared_ptr<engine::render::Sprite> rewardSprite;
    std::shared_ptr<engine::scene::SceneObject> rewardObject;
    Factory rewardObjectFactory;
    std::optional<std::string> rewardObjectAnimatorStateName;
    int rewardAmount = 0;
    std::function<void()> onScreenHide;
};

ENGINE_REGISTER_TYPE_INLINE(IPopupUnlockSettings) {
    r.Name("Modules.UiKit.IPopupUnlockSettings").AsInterface().Interface<FlowKit::IScreenSettings>();
}
ENGINE_REGISTER_TYPE_INLINE(PopupUnlockSettings) {
    r.Name("Modules.UiKit.PopupUnlockSettings").Interface<IPopupUnlockSettings>().Constructor<>();
}

}  // namespace Modules::UiKit
