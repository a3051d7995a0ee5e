/*
 * Adds a pet, skin-dependent hit sounds and fades to the kit's power-meter screen. Initialize runs
 * the base first, then SetUpPet, which replaces the placeholder pet with one held by petController
 * until OnDestroy. Without a placeholder petController stays null, so its users check it. Closing
 * the reward panel refreshes the character and the pet.
 */
#include "screens/PowerMeter/MyPowerMeterScreen.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "level/Game/GameManager.h"
#include "level/Pets/Pet.h"
#include "level/Pets/PetController.h"
#include "meta/Common/SoundPlayback.h"
#include "services/Data/Pets/PetsData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "ui/UiKit/Fades/IScreenFade.h"

using Modules::UiKit::IScreenFade;
using S = MyPowerMeterScreen;
using Base = Modules::UiKit::PowerMeter::PowerMeterScreen;

ENGINE_REGISTER_TYPE(MyPowerMeterScreen) {
    r.Name("MyPowerMeterScreen").Base<Base>().Constructor<>();
    r.Field("metaCharacters", &S::metaCharacters)
        .Field("spawnCharacterEffect", &S::spawnCharacterEffect)
        .Field("spawnPetEffect", &S::spawnPetEffect)
        .Field("femaleHitSoundSettings", &S::femaleHitSoundSettings);
}

// Both are defined here because the header only forward-declares PetController, and destroying the
// unique_ptr needs the complete type.
MyPowerMeterScreen::MyPowerMeterScreen() = default;
MyPowerMeterScreen::~MyPowerMeterScreen() = default;

void MyPowerMeterScreen::Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) {
    Base::Initialize(std::move(settings), std::move(stateEvents));
    SetUpPet();
    if (auto* effect = spawnPetEffect.Get())
        if (auto* parent = effect->GetTransform().Parent()) {
            auto hub = Sprocklet::Data::DataHub::Instance();
            auto pets = hub ? hub->Pets() : nullptr;
            engine::Vector3 offset = pets ? pets->GetPetOffsetByPlace(Sprocklet::Data::PetsData::PetPlace::PowerMeter)
                                          : engine::Vector3::Zero();
            // The effect's parent is moved, not the effect itself. A pet offset with y = 30 puts
            // the parent at 30 - 100 = -70; without pets data it lands at -100.
            offset.y -= PetEffectDrop;
            parent->SetLocalPosition(offset);
        }
}

// The first successful run builds the pet; later ones find petController set and just refresh its
// skin and layer.
void MyPowerMeterScreen::SetUpPet() {
    if (petController) {
        petController->UpdateSkin(false);
        petController->SetUILayer();
        return;
    }
    auto* characters = metaCharacters.Get();
    auto* placeholder = characters ? characters->GetComponentInChildren<Pet>(true) : nullptr;
    if (!placeholder) return;
    // The new pet takes the placeholder's place in the hierarchy, or goes directly under the
    // characters when the placeholder has no parent.
    auto* owner = placeholder->GetTransform().Parent();
    if (!owner) owner = &characters->GetTransform();
    petController = std::make_unique<PetController>(*owner, Sprocklet::Data::PetsData::PetPlace::PowerMeter);
    auto* manager = Sprocklet::Game::GameManager::InstanceIfExist();
    if (auto* camera = manager ? manager->GameCamera() : nullptr)
        petController->LookAt(camera->GetTransform().Position());
    petController->SetUILayer();
    // Destroyed last, once its parent has been handed to the new pet.
    engine::scene::Destroy(&placeholder->GetSceneObject());
}

// The pet is disposed of before the base tears down the screen.
void MyPowerMeterScreen::OnDestroy() {
    if (petController) {
        petController->Dispose();
        petController.reset();
    }
    Base::OnDestroy();
}

// Hits that have an entry in hitSoundDelays go to the base, and the rest play here from the list
// for the current skin. With two delays and three sounds, hits 0 and 1 go to the base, hit 2 plays
// the third sound, and hit 3 is logged as hit 4. Missing player data selects the regular list.
void MyPowerMeterScreen::PlayHitSound(int hit) {
    if (hit >= 0 && hit < static_cast<int>(hitSoundDelays.size())) {
        // The delayed sound is always the regular one.
        Base::PlayHitSound(hit);
        return;
    }
    auto playerData = Vexo::Services::ServicesHub::Instance().PlayerDataService();
    const bool female = playerData && playerData->Skins().IsCurrentSkinFemale();
    const auto& sounds = female ? femaleHitSoundSettings : hitSoundSettings;
    if (hit < 0 || hit >= static_cast<int>(sounds.size())) {
        engine::Log::Error(std::string("Power meter: the template has no ") + (female ? "female " : "") +
                           "sound for hit " + std::to_string(hit + 1) + "; nothing plays.");
        return;
    }
    Modules::UiKit::PlaySound(sounds[static_cast<std::size_t>(hit)], SoundManager());
}

void MyPowerMeterScreen::CreatePopupUnlock(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> popupSettings) {
    engine::Ref<S> self(this);
    IScreenFade::FadeInOutOrNow(
        IScreenFade::FadeType::DefaultFade,
        [self, popupSettings] {
            // The screen may be gone when the fade calls back, hence the Ref check. The Base::
            // qualifier bypasses virtual dispatch; without it the call would come back to this
            // override and start another fade.
            if (self) self->Base::CreatePopupUnlock(popupSettings);
        },
        nullptr);
}

// The base's Hide runs from the fade's callback, so the screen may still be showing when this
// returns.
void MyPowerMeterScreen::Hide() {
    engine::Ref<S> self(this);
    IScreenFade::FadeInOutOrNow(
        IScreenFade::FadeType::WaveFade,
        [self] {
            if (self) self->Base::Hide();
        },
        nullptr);
}

void MyPowerMeterScreen::RewardTicketsPanel_OnPrepareClose() {
    Base::RewardTicketsPanel_OnPrepareClose();
    // SpawnCharacter is called before the effect is looked up, so a missing effect does not
    // prevent the spawn. The effect plays when the call returns true.
    if (auto* characters = metaCharacters.Get(); characters && characters->SpawnCharacter())
        if (auto* effect = spawnCharacterEffect.Get()) effect->Play();
    if (petController) {
        if (petController->UpdateSkin(false))
            if (auto* effect = spawnPetEffect.Get()) effect->Play();
        // The layer is set again after UpdateSkin whatever it returned, as in SetUpPet.
        petController->SetUILayer();
    }
}
