/*
 * Puts one placeholder item into the older unlock panel and plays its entrance. The shared
 * services start first, then the panel is created, the item is instantiated, and the settings
 * found for `itemKind` are passed to the panel with both. The panel's close is reported through a
 * handler bound to this component's owner.
 */
#include "showcase/screens/Gui/Legacy/LegacyPanelShowcase.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "screens/Gui/Legacy/NewItemUnlockPanelOld.h"
#include "services/Skins/SkinTypes.h"

namespace Sprocklet::Gui::Dev {

ENGINE_REGISTER_TYPE(LegacyPanelShowcase) {
    using S = LegacyPanelShowcase;
    r.Name("Sprocklet.Gui.Dev.LegacyPanelShowcase").Base<engine::scene::Component>();
    r.Field("uiRootBlueprint", &S::uiRootBlueprint).Field("soundManagerBlueprint", &S::soundManagerBlueprint);
    r.Field("itemBlueprint", &S::itemBlueprint).Field("vfxPath", &S::vfxPath).Field("itemKind", &S::itemKind);
}

void LegacyPanelShowcase::OnFirstFrame() {
    queue = Sprocklet::Meta::Dev::StartShowcaseServices(uiRootBlueprint, soundManagerBlueprint);
    // The panel is made for a fixed pet, the Dove, whatever `itemKind` says; that field just picks
    // the entrance settings below.
    auto* panel = NewItemUnlockPanelOld::Create(engine::EnumValue::Of(Sprocklet::Upgrade::PetType::Dove));
    if (!panel) return;
    // Checked after the panel is created, so without a template the panel exists but never gets
    // its entrance.
    if (!itemBlueprint) {
        engine::Log::Error("Showcase: no item template; the unlock panel shows none.");
        return;
    }
    auto& item = engine::scene::Instantiate(itemBlueprint.get(), nullptr);
    ItemUnlockTypeSettings settings;
    // A missing kind is logged and does not end the run.
    if (!panel->appearSettings.TryGetValue(itemKind, settings))
        engine::Log::Error("Showcase: the unlock panel has no settings for this item kind.");
    panel->InitializeCommon(ItemUnlockObjectFactory::CreateMeshCenterWrapper(item), settings, vfxPath);
    panel->PrepareClose.Add(GetOwner(),
                            [](NewItemUnlockPanelOld*) { engine::Log::Info("Showcase: the unlock panel closed."); });
    engine::Log::Info("Showcase: the unlock panel is shown.");
}

}  // namespace Sprocklet::Gui::Dev
