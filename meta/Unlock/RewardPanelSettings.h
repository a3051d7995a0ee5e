/*
 * Two pairs of a read-only interface and a plain data class that implements it. Whoever opens a
 * popup fills the public fields, and the popup reads them back through the getters. The fields
 * have no checks or change notices, so they should be filled before the settings are handed over.
 * The registrations at the end make the same relations known to the type registry.
 */
#pragma once
// Settings of the kit's two smaller reward popups: a ticket panel (a sprite and an amount) and a new
// item panel (a 3D reward), each with the callback that runs once it has hidden. Nothing in the game
// opens these popups yet.
#include <functional>
#include <memory>

#include "engine/core/meta/TypeRegistry.h"
#include "ui/FlowKit/IScreenSettings.h"

namespace engine::render {
// A forward declaration is enough here, since a std::shared_ptr can be held and copied while its
// type is incomplete.
class Sprite;
}
namespace engine::scene {
class SceneObject;
}

namespace Modules::UiKit {

// The base is virtual so that a class implementing several settings interfaces still has a single
// IScreenSettings part.
class IRewardTicketsPanelSettings : public virtual FlowKit::IScreenSettings {
public:
    virtual std::shared_ptr<engine::render::Sprite> RewardSprite() const = 0;
    virtual int RewardAmount() const = 0;
    // Returned by value, so the caller's copy stays usable after the settings are gone. It may be
    // empty, and calling an empty std::function throws, so test it first.
    virtual std::function<void()> HideCallback() const = 0;
};

class RewardTicketsPanelSettings : public IRewardTicketsPanelSettings {
public:
    std::shared_ptr<engine::render::Sprite> RewardSprite() const override { return rewardSprite; }
    int RewardAmount() const override { return rewardAmount; }
    std::function<void()> HideCallback() const override { return hideCallback; }

    std::shared_ptr<engine::render::Sprite> rewardSprite;
    // Stays 0 until the opener sets it.
    int rewardAmount = 0;
    std::function<void()> hideCallback;
};

class INewItemUnlockPanelSettings : public virtual FlowKit::IScreenSettings {
public:
    virtual std::shared_ptr<engine::scene::SceneObject> RewardObject() const = 0;
    virtual std::function<void()> HideCallback() const = 0;
};

class NewItemUnlockPanelSettings : public INewItemUnlockPanelSettings {
public:
    std::shared_ptr<engine::scene::SceneObject> RewardObject() const override { return rewardObject; }
    std::function<void()> HideCallback() const override { return hideCallback; }

    std::shared_ptr<engine::scene::SceneObject> rewardObject;
    std::function<void()> hideCallback;
};

// Interfaces are registered without a constructor. The concrete classes register one and name
// their own interface, through which IScreenSettings is reached.
ENGINE_REGISTER_TYPE_INLINE(IRewardTicketsPanelSettings) {
    r.Name("Modules.UiKit.IRewardTicketsPanelSettings").AsInterface().Interface<FlowKit::IScreenSettings>();
}
ENGINE_REGISTER_TYPE_INLINE(RewardTicketsPanelSettings) {
    r.Name("Modules.UiKit.RewardTicketsPanelSettings").Interface<IRewardTicketsPanelSettings>().Constructor<>();
}
ENGINE_REGISTER_TYPE_INLINE(INewItemUnlockPanelSettings) {
    r.Name("Modules.UiKit.INewItemUnlockPanelSettings").AsInterface().Interface<FlowKit::IScreenSettings>();
}
ENGINE_REGISTER_TYPE_INLINE(NewItemUnlockPanelSettings) {
    r.Name("Modules.UiKit.NewItemUnlockPanelSettings").Interface<INewItemUnlockPanelSettings>().Constructor<>();
}

}  // namespace Modules::UiKit
