/*
 * Stores what a host sets and returns it unchanged through IBuilderSettings; nothing is checked or
 * derived. Getters return copies, so a caller that keeps a result does not see later changes.
 * BuilderService shares ownership of the settings object given to Initialize, so a setter called
 * afterwards takes effect the next time the builder asks for that value.
 */
#pragma once
// The kit's plain builder settings: every choice a stored value with a setter. Decor free look after an
// unlock is on by default; everything else starts empty, zero or false.
#include <string>
#include <utility>

#include "builder/Settings/IBuilderSettings.h"

namespace Modules::UiKit::Builder {

class BuilderSettings : public IBuilderSettings {
public:
    engine::Ref<engine::scene::Transform> Root() const override { return root; }
    void SetRoot(engine::Ref<engine::scene::Transform> value) { root = std::move(value); }
    // Returns the function itself, not the result of the test; the caller invokes it with a price.
    CurrencyTest IsEnoughCurrency() const override { return isEnoughCurrency; }
    void SetIsEnoughCurrency(CurrencyTest value) { isEnoughCurrency = std::move(value); }
    SpendProcedure SpendMoney() const override { return spendMoney; }
    void SetSpendMoney(SpendProcedure value) { spendMoney = std::move(value); }
    std::string BuildingPreviewSoundKey() const override { return buildingPreviewSoundKey; }
    void SetBuildingPreviewSoundKey(std::string value) { buildingPreviewSoundKey = std::move(value); }
    std::string BuildingUnlockSoundKey() const override { return buildingUnlockSoundKey; }
    void SetBuildingUnlockSoundKey(std::string value) { buildingUnlockSoundKey = std::move(value); }
    std::string DecorUnlockSoundKey() const override { return decorUnlockSoundKey; }
    void SetDecorUnlockSoundKey(std::string value) { decorUnlockSoundKey = std::move(value); }
    bool ShouldShowDecorAfterUnlock() const override { return shouldShowDecorAfterUnlock; }
    void SetShouldShowDecorAfterUnlock(bool value) { shouldShowDecorAfterUnlock = value; }
    float LocationUnlockDelay() const override { return locationUnlockDelay; }
    void SetLocationUnlockDelay(float value) { locationUnlockDelay = value; }
    bool ZoomOutToPreviousPosition() const override { return zoomOutToPreviousPosition; }
    void SetZoomOutToPreviousPosition(bool value) { zoomOutToPreviousPosition = value; }

private:
    engine::Ref<engine::scene::Transform> root;
    // Both functions start empty, and calling an empty std::function throws
    // std::bad_function_call. A host has to set them before anything tests or spends currency.
    CurrencyTest isEnoughCurrency;
    SpendProcedure spendMoney;
    std::string buildingPreviewSoundKey;
    std::string buildingUnlockSoundKey;
    std::string decorUnlockSoundKey;
    // This default and the next two give the same answers as the fixed ones in
    // CustomBuilderSettings.
    bool shouldShowDecorAfterUnlock = true;
    // In seconds; negative values are stored as given.
    float locationUnlockDelay = 0.f;
    bool zoomOutToPreviousPosition = false;
};

ENGINE_REGISTER_TYPE_INLINE(BuilderSettings) {
    r.Name("Modules.UiKit.Builder.BuilderSettings").Interface<IBuilderSettings>();
}

}  // namespace Modules::UiKit::Builder
