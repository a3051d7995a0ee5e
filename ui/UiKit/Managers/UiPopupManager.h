#pragma once
// Shows popups by id on a stack: any number open, each id at most once, each new one drawn
// sortingOrderChangeStep above the one below, which is told when it is covered and uncovered. Popups
// take touches during their show animation. One instance per id is pooled unless pooling is off; then
// a popup is destroyed as soon as its hide starts.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "ui/FlowKit/IScreenSettings.h"
#include "ui/FlowKit/IScreenStateEvents.h"
#include "ui/UiKit/Items/UiPopup.h"
#include "ui/UiKit/Managers/UiBaseManager.h"

namespace Modules::UiKit {

using PopupManagerItems = UiBaseManager<UiPopup>::Blueprints;

class UiPopupManager : public engine::content::SerializedComponent<UiPopupManager, UiBaseManager<UiPopup>> {
public:
    using PopupDefinition = UiPopupType::PopupDefinition;
    using Callback = std::function<void()>;
    using Settings = std::shared_ptr<FlowKit::IScreenSettings>;
    using StateEvents = std::shared_ptr<FlowKit::IScreenStateEvents>;

    UiPopupManager() = default;
    UiPopupManager(const UiPopupManager&) = delete;  // cloned from its registered fields

    // The shown popup, or null: the id is open already, it has no template, or the popup is not a T.
    template <class T = UiPopup>
    T* Show(const PopupDefinition& id, const std::string& showReason, Settings settings = nullptr,
            StateEvents stateEvents = nullptr) {
        return dynamic_cast<T*>(ShowPopup(id, showReason, std::move(settings), std::move(stateEvents)));
    }
    // The top popup when it has the id, else the oldest open one with it; else nothing runs.
    void Hide(const PopupDefinition& id, const std::string& result, Callback hideCallback = nullptr,
              Callback hiddenCallback = nullptr);
    // Hides the top popup and, when its hide starts, uncovers the next one; nothing without a popup.
    void HideCurrent(const std::string& result, Callback hideCallback = nullptr, Callback hiddenCallback = nullptr);
    void HideItem(UiPopup& popup, const std::string& result, Callback hideCallback = nullptr,
                  Callback hiddenCallback = nullptr);
    bool ContainsItem(const PopupDefinition& id) const { return itemsBlueprints.ContainsKey(id); }

    PopupManagerItems& ItemsBlueprints() { return itemsBlueprints; }
    const Pool& UsedItems() const { return usedItems; }
    // Oldest first; the last is the top.
    const std::vector<engine::Ref<UiPopup>>& ActiveItems() const { return activeItems; }

    // Authored.
    bool poolItems = true;
    int sortingOrderChangeStep = 100;
    PopupManagerItems itemsBlueprints;

private:
    UiPopup* ShowPopup(const PopupDefinition& id, const std::string& showReason, Settings settings,
                       StateEvents stateEvents);
    UiPopup* FindOpen(const PopupDefinition& id) const;

    std::vector<engine::Ref<UiPopup>> activeItems;
    Pool usedItems;
};

ENGINE_DECLARE_TYPE(UiPopupManager);

}  // namespace Modules::UiKit
