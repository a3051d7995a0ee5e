#pragma once
// A developer scene component for the older item-unlock panel: it stands up the UI root and what the
// reward showcases share (no screen is shown, so the item drawn late shows through), makes the panel, wraps a
// placeholder skin around its mesh centre and runs the panel's entrance with the authored settings of `itemKind`; the
// close is logged, so a scripted headless run can check it.
#include <memory>
#include <string>

#include "engine/content/SerializedComponent.h"
#include "services/Inventory/InventoryItemType.h"
#include "showcase/meta/ShowcaseServices.h"

namespace Sprocklet::Gui::Dev {

class LegacyPanelShowcase : public engine::content::SerializedComponent<LegacyPanelShowcase> {
public:
    std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint;
    std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint;
    std::shared_ptr<engine::scene::SceneObject> itemBlueprint;
    std::string vfxPath;
    Vexo::Services::InventoryItemType itemKind = Vexo::Services::InventoryItemType::Pet;

protected:
    void OnFirstFrame() override;

private:
    std::shared_ptr<Sprocklet::Meta::Dev::ShowcaseQueue> queue;
};

ENGINE_DECLARE_TYPE(LegacyPanelShowcase);

}  // namespace Sprocklet::Gui::Dev
