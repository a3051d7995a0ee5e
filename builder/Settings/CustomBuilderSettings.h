#pragma once
// The game's builder settings: stars pay for items, the game's sound keys, decor free look after an
// unlock, no location delay, no zoom-out target. The world hangs under the game root's scene root:
// given, or read from the game root when the settings are made (none without a game root, with an
// error; the world then sits at the top of the scene).
#include "builder/Settings/IBuilderSettings.h"

namespace Modules::UiKit::Builder {

class CustomBuilderSettings : public IBuilderSettings {
public:
    // The game root's scene root.
    CustomBuilderSettings();
    explicit CustomBuilderSettings(engine::Ref<engine::scene::Transform> root);

    engine::Ref<engine::scene::Transform> Root() const override { return root; }
    CurrencyTest IsEnoughCurrency() const override;
    // Fails in the currency service when the balance is below the price.
    SpendProcedure SpendMoney() const override;
    std::string BuildingPreviewSoundKey() const override { return "building_choose"; }
    std::string BuildingUnlockSoundKey() const override { return "building_completed"; }
    std::string DecorUnlockSoundKey() const override { return "building_completed"; }
    bool ShouldShowDecorAfterUnlock() const override { return true; }
    float LocationUnlockDelay() const override { return 0.f; }
    bool ZoomOutToPreviousPosition() const override { return false; }

private:
    engine::Ref<engine::scene::Transform> root;
};

ENGINE_DECLARE_TYPE(CustomBuilderSettings);

}  // namespace Modules::UiKit::Builder
