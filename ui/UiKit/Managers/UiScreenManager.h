#pragma once
// Shows full screens by id, exactly one active at a time. A new screen is shown only when none is
// active; it stays non-interactable until every show or hide still running (its own, the old screen's
// hide) has ended. One instance per id is kept in the pool unless pooling is off.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "ui/FlowKit/IScreenSettings.h"
#include "ui/FlowKit/IScreenStateEvents.h"
#include "ui/UiKit/Items/UiScreen.h"
#include "ui/UiKit/Managers/UiBaseManager.h"

namespace Modules::UiKit {

using ScreenManagerItems = UiBaseManager<UiScreen>::Blueprints;

class UiScreenManager : public engine::content::SerializedComponent<UiScreenManager, UiBaseManager<UiScreen>> {
public:
    using ScreenDefinition = UiScreenType::ScreenDefinition;
    using Callback = std::function<void()>;
    using Settings = std::shared_ptr<FlowKit::IScreenSettings>;
    using StateEvents = std::shared_ptr<FlowKit::IScreenStateEvents>;

    UiScreenManager() = default;
    UiScreenManager(const UiScreenManager&) = delete;  // cloned from its registered fields

    // The shown screen, or null: a screen is active already, the id has no template, or the screen is
    // not a T.
    template <class T = UiScreen>
    T* Show(const ScreenDefinition& id, const std::string& showReason, Settings settings = nullptr,
            StateEvents stateEvents = nullptr) {
        return dynamic_cast<T*>(ShowScreen(id, showReason, std::move(settings), std::move(stateEvents)));
    }
    // Acts only when `id` is the active screen's id; otherwise no callback runs.
    void Hide(const ScreenDefinition& id, const std::string& result, Callback hideCallback = nullptr,
              Callback hiddenCallback = nullptr);
    // With no active screen both callbacks run at once.
    void HideCurrent(const std::string& result, Callback hideCallback = nullptr, Callback hiddenCallback = nullptr);
    template <class T = UiScreen>
    T* HideCurrentAndShow(const ScreenDefinition& id, const std::string& result, const std::string& showReason,
                          Settings settings = nullptr, StateEvents stateEvents = nullptr) {
        HideCurrent(result);
        return Show<T>(id, showReason, std::move(settings), std::move(stateEvents));
    }
    template <class T = UiScreen>
    T* GetActiveScreen() const {
        return dynamic_cast<T*>(ActiveItem());
    }
    // The instance for `id` (made when needed), not shown.
    template <class T = UiScreen>
    T* GetScreenByType(const ScreenDefinition& id) {
        return dynamic_cast<T*>(ItemByType(id, poolItems, itemsBlueprints, usedItems, "Screen"));
    }
    bool ContainsItem(const ScreenDefinition& id) const { return itemsBlueprints.ContainsKey(id); }

    ScreenManagerItems& ItemsBlueprints() { return itemsBlueprints; }
    const Pool& UsedItems() const { return usedItems; }
    const std::vector<engine::Ref<UiScreen>>& CurrentlyAnimatingItems() const { return currentlyAnimatingItems; }

    // Authored.
    bool poolItems = true;
    ScreenManagerItems itemsBlueprints;

private:
    UiScreen* ShowScreen(const ScreenDefinition& id, const std::string& showReason, Settings settings,
                         StateEvents stateEvents);
    void AddAnimating(UiScreen& screen);
    // Removes the screen; once nothing animates, the active screen takes touches.
    void EndAnimating(UiScreen& screen);

    Pool usedItems;
    std::vector<engine::Ref<UiScreen>> currentlyAnimatingItems;
};

ENGINE_DECLARE_TYPE(UiScreenManager);

}  // namespace Modules::UiKit
