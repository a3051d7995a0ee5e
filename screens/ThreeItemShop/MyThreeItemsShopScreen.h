#pragma once
// The game's three-item shop: the player's pet in the shop scene (re-made after an offer when the
// selection changed), a no-thanks button that fades in late, the reward popup behind the default
// fade, leaving behind the wave fade, and leaving on its own 0.5 s (unscaled) after the popup of the
// last offer that could be opened.
#include <memory>

#include "meta/ThreeItemShop/ThreeItemShopScreenBase.h"

class PetController;

class MyThreeItemsShopScreen
    : public engine::content::SerializedComponent<MyThreeItemsShopScreen, Modules::UiKit::ThreeItemShopScreenBase> {
public:
    static constexpr float LeaveDelay = 0.5f;

    MyThreeItemsShopScreen();
    // Kept: ThreeItemShopScreenBase is copied whole, its view, settings and offers included.
    MyThreeItemsShopScreen(const MyThreeItemsShopScreen& other);
    ~MyThreeItemsShopScreen() override;

    void Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) override;
    void ReactOnUnlock() override;
    void CreatePopupUnlock(std::shared_ptr<Modules::UiKit::IPopupUnlockSettings> popupSettings) override;
    void ButtonClose_OnClick() override;
    void OnNewItemUnlockPanelClose() override;

    PetController* GetPetController() const { return petController.get(); }

    // Authored; the no-thanks button may be absent.
    engine::Ref<engine::ui::Button> noThanksButton;
    float timerForNoThanks = 2.f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void PetRotate();

private:
    void NoThanksClick() { ButtonClose_OnClick(); }
    void SetButtonsInteractable(bool value);

    std::unique_ptr<PetController> petController;
};

ENGINE_DECLARE_TYPE(MyThreeItemsShopScreen);
