#pragma once
// The game's power-meter screen: the player's plumber with the hammer and pet, female hit sounds for a
// female skin, the reward popup behind the default fade and hiding behind the wave fade, and after a
// won skin the character and pet made again with their spawn effects.
#include <memory>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "meta/PowerMeter/PowerMeterScreen.h"
#include "screens/ThreeItemShop/MetaCharactersController.h"

class PetController;

class MyPowerMeterScreen
    : public engine::content::SerializedComponent<MyPowerMeterScreen, Modules::UiKit::PowerMeter::PowerMeterScreen> {
public:
    static constexpr float PetEffectDrop = 100.f;

    MyPowerMeterScreen();
    // The pet belongs to the live screen; a copy starts without one.
    MyPowerMeterScreen(const MyPowerMeterScreen&) = delete;  // cloned from its registered fields
    ~MyPowerMeterScreen() override;

    void Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) override;
    void Hide() override;
    // `hit` indexes the sound lists; an index beyond them is logged and plays nothing.
    void PlayHitSound(int hit) override;
    void CreatePopupUnlock(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> popupSettings) override;
    void RewardTicketsPanel_OnPrepareClose() override;

    PetController* GetPetController() const { return petController.get(); }

    // Authored.
    engine::Ref<MetaCharactersController> metaCharacters;
    engine::Ref<engine::render::ParticleSystem> spawnCharacterEffect;
    engine::Ref<engine::render::ParticleSystem> spawnPetEffect;
    std::vector<Modules::UiKit::SoundSettings> femaleHitSoundSettings;

protected:
    void OnDestroy() override;

private:
    void SetUpPet();

    std::unique_ptr<PetController> petController;
};

ENGINE_DECLARE_TYPE(MyPowerMeterScreen);
