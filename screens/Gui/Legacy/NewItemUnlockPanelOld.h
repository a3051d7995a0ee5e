#pragma once
// The older item-unlock panel: a newly unlocked skin floats in front of the game camera, drawn above
// everything by a second camera, with an effect at its feet and an animator-driven entrance. Its close
// button works only once the entrance has shown the item; closing hides the panel, tells PrepareClose
// and destroys the panel together with the item and its camera.
#include <memory>
#include <string>

#include "engine/content/SerializedComponent.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/core/meta/EnumValue.h"
#include "engine/core/meta/Event.h"
#include "engine/ui/widgets/Button.h"
#include "screens/Gui/Legacy/ItemUnlockObjectFactory.h"
#include "services/Interfaces/ISoundsService.h"
#include "services/Inventory/InventoryItemType.h"

namespace Modules::UiKit {
class ScreenAnimations;
}

namespace Sprocklet::Gui {

class LateGeometryRenderer;

class NewItemUnlockPanelOld : public engine::content::SerializedComponent<NewItemUnlockPanelOld> {
public:
    static constexpr const char* BlueprintPath = "Blueprints/Gui/Common/Gui_Common_NewItemUnlockPanel";
    static constexpr const char* ParentPath = "GuiPopupManager/Root/Anchors/ActiveItemsAnchor";
    static constexpr const char* ItemShowSound = "unlocked_new_item";

    NewItemUnlockPanelOld() = default;
    NewItemUnlockPanelOld(const NewItemUnlockPanelOld&) = delete;  // cloned from its registered fields

    // A new panel under the popup manager's anchor, for the caller to initialize. A value with no
    // enumeration type throws ArgumentOutOfRangeException "itemEnum"; null, logged, without a UI root or
    // the template.
    static NewItemUnlockPanelOld* Create(const engine::EnumValue& itemEnum);

    void InitializeCommon(const ItemUnlockObject& itemObject, const ItemUnlockTypeSettings& settings,
                          const std::string& vfxPath);
    // Animation event of the entrance: the item shows and the close button wakes.
    void Animator_OnItemShow_Internal();

    ItemUnlockObjectFactory* ObjectFactory() const { return objectFactory.get(); }
    engine::scene::SceneObject* ItemObjectRoot() const { return itemObjectRoot.Get(); }
    LateGeometryRenderer* Renderer() const { return lateGeometryRenderer.Get(); }

    engine::Event<NewItemUnlockPanelOld*> PrepareClose;

    // Authored.
    engine::content::SerializedDictionary<Vexo::Services::InventoryItemType, ItemUnlockTypeSettings> appearSettings;
    engine::Ref<engine::ui::Button> closeButton;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void CloseClicked();
    void Closed();

    std::unique_ptr<ItemUnlockObjectFactory> objectFactory;
    std::shared_ptr<Vexo::Services::ISoundsService> soundsService;
    engine::Ref<engine::scene::Transform> cameraTransform;
    engine::Ref<Modules::UiKit::ScreenAnimations> screenAnimations;
    engine::Ref<LateGeometryRenderer> lateGeometryRenderer;
    engine::Ref<engine::scene::SceneObject> itemObjectRoot;
    bool itemShown = false;
    bool closing = false;
};

ENGINE_DECLARE_TYPE(NewItemUnlockPanelOld);

}  // namespace Sprocklet::Gui
