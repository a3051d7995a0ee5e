// The menu lobby: the plumber of the selected skin re-created only when the skin changes, the lobby
// pet and its one-time appearance, and the lobby state restarted on every menu entry.
#include <gtest/gtest.h>

#include "LevelWorld.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "level/Characters/Character.h"
#include "level/Characters/CharacterAnimationData.h"
#include "level/Lobby/Lobby.h"
#include "level/Pets/Pet.h"
#include "services/Data/Characters/CharactersData.h"
#include "services/Data/Pets/PetsData.h"
#include "tests/level/CollectFakes.h"

namespace LevelTest {
namespace {

using Sprocklet::Characters::AnimTrigger;
using Sprocklet::Characters::Character;
using Sprocklet::Game::Lobby;
using Sprocklet::Upgrade::PetType;
using Sprocklet::Upgrade::PlumberSkinType;

// The fixture sets up a lobby on its own: SetUp fills the shared character and pet data with two
// small templates each, then creates the lobby object and its character root. A test chooses a
// skin or pet through the player data, calls CheckLobby to play one menu entry, and reads the
// outcome from the lobby, the child count of its root and the recorded sounds.
class LobbyTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        // The recorder is registered as the sounds service, so a test can count how often a sound
        // was asked for by its name.
        Modules::Trellon::Ioc::AddSingletonService<RecordingSounds, Vexo::Services::ISoundsService>(Hub().Container(),
                                                                                                    sounds);
        auto characters = Sprocklet::Data::DataHub::Instance()->Characters();
        for (auto skin : {PlumberSkinType::Plumber, PlumberSkinType::Mario})
            characters->_plumberCharacters.Set(skin, Plumber(Vexo::Services::EnumName(skin)));
        // The data hub is a static instance, so its pet data is overwritten with a fresh value
        // before it is filled; otherwise entries set by an earlier test could still be there.
        auto pets = Sprocklet::Data::DataHub::Instance()->Pets();
        *pets = Sprocklet::Data::PetsData{};
        for (auto type : {PetType::Dove, PetType::Parrot}) {
            // The template is detached from the scene. What the lobby shows is a copy of it, which
            // is why the tests look for names ending in "(Clone)".
            std::shared_ptr<SceneObject> blueprint = SceneObject::CreateDetached(Vexo::Services::EnumName(type));
            blueprint->AddComponent<Pet>();
            pets->_pets.Set(type, blueprint);
        }
        pets->offsetsFromCharacter.Set(Sprocklet::Data::PetsData::PetPlace::Lobby, {1.f, 0.f, 0.f});
        pets->scaleInLocations.Set(Sprocklet::Data::PetsData::PetPlace::Lobby, 1.f);
        SceneObject& object = SceneObject::Create("MenuLobby");
        lobby = &object.AddComponent<Lobby>();
        // The plumber and the pet both become children of this root, so its child count shows
        // whether something was left behind or created twice. It has to be assigned before the
        // first Initialize.
        lobby->characterRoot = &object.CreateChild("CharacterRoot").GetTransform();
        player = Hub().PlayerDataService();
    }

    // A plumber whose lobby entry raises a trigger the test can see.
    static std::shared_ptr<SceneObject> Plumber(const std::string& name) {
        std::shared_ptr<SceneObject> blueprint = SceneObject::CreateDetached(name);
        auto& character = blueprint->AddComponent<Character>();
        character.lobbyAnimData = std::make_shared<Sprocklet::Characters::CharacterLobbyData>();
        character.lobbyAnimData->info.animTrigger = AnimTrigger::Plumber_Idle_Hold;
        return blueprint;
    }
    // Null means either that the lobby has no pet controller or that the controller has no pet;
    // the tests treat both as "no pet shown".
    Pet* LobbyPet() const {
        auto* controller = lobby->GetPetController();
        return controller ? controller->GetPet() : nullptr;
    }
    void CheckLobby() {
        // The argument names no skin, so the lobby falls back on the one selected in the player
        // data. That is how the tests steer it.
        lobby->Initialize(PlumberSkinType::None);
        Step();  // the removals of the sweep
    }

    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    Lobby* lobby = nullptr;
    std::shared_ptr<Vexo::Services::IPlayerDataService> player;
};

TEST_F(LobbyTest, SameSkinKeepsThePlumberAndRestartsTheLobbyState) {
    player->Skins().SetPlumberSkin(PlumberSkinType::Plumber);
    CheckLobby();
    Character* plumber = lobby->GetCharacter();
    ASSERT_NE(plumber, nullptr);
    EXPECT_EQ(plumber->GetSceneObject().Name(), "Plumber(Clone)");
    EXPECT_EQ(plumber->LastState(), AnimTrigger::Plumber_Idle_Hold);
    // Clears the trigger left by the first entry, so the last check can pass only if the second
    // entry raises it again.
    plumber->SetCharacterAnim(AnimTrigger::None);
    CheckLobby();
    // The same pointer and a single child together show that the plumber was kept, not replaced by
    // an equal one.
    EXPECT_EQ(lobby->GetCharacter(), plumber);
    EXPECT_EQ(lobby->characterRoot->ChildCount(), 1u);
    EXPECT_EQ(plumber->LastState(), AnimTrigger::Plumber_Idle_Hold);
}

TEST_F(LobbyTest, NewSkinReCreatesPlumberAndPet) {
    player->Skins().SetPlumberSkin(PlumberSkinType::Plumber);
    player->Skins().SetPet(PetType::Dove);
    CheckLobby();
    // The old pointers serve only for comparison after the skin change. The objects behind them
    // are removed by then, so they must not be dereferenced.
    Character* oldPlumber = lobby->GetCharacter();
    Pet* oldPet = LobbyPet();
    ASSERT_NE(oldPet, nullptr);
    EXPECT_EQ(oldPet->State(), Pet::PetState::FlyingAround);
    player->Skins().SetPlumberSkin(PlumberSkinType::Mario);
    CheckLobby();
    ASSERT_NE(lobby->GetCharacter(), nullptr);
    EXPECT_NE(lobby->GetCharacter(), oldPlumber);
    EXPECT_EQ(lobby->GetCharacter()->GetSceneObject().Name(), "Mario(Clone)");
    EXPECT_EQ(lobby->LastSkinUsed(), PlumberSkinType::Mario);
    ASSERT_NE(LobbyPet(), nullptr);
    EXPECT_NE(LobbyPet(), oldPet);
    // Had the skin change left the old pair under the root, the count would be 4.
    EXPECT_EQ(lobby->characterRoot->ChildCount(), 2u);  // one plumber, one pet
}

TEST_F(LobbyTest, PetAppearsWithItsSoundOnTheFirstVisitOnly) {
    player->Skins().SetPet(PetType::Dove);
    player->SetIsFirstPetAppiaringInLobby(true);
    // The first visit plays the sound and clears the flag; the second finds it cleared, so the
    // count stays at 1.
    CheckLobby();
    CheckLobby();
    EXPECT_EQ(sounds->Count("pet_icon_respawn"), 1);
    EXPECT_FALSE(player->IsFirstPetAppiaringInLobby());

    // Without a pet the first appearance waits for one.
    player->SetIsFirstPetAppiaringInLobby(true);
    player->Skins().SetPet(PetType::None);
    CheckLobby();
    // The count is still the 1 from the first half, and the flag stays set because no pet was
    // there to use it up.
    EXPECT_EQ(sounds->Count("pet_icon_respawn"), 1);
    EXPECT_TRUE(player->IsFirstPetAppiaringInLobby());
}

TEST_F(LobbyTest, PetNoneRemovesTheLobbyPetAndAPetChosenLaterComesBack) {
    player->Skins().SetPet(PetType::Dove);
    CheckLobby();
    ASSERT_NE(LobbyPet(), nullptr);
    player->Skins().SetPet(PetType::None);
    CheckLobby();
    EXPECT_EQ(LobbyPet(), nullptr);
    // No skin is set in this test, so the one child left is the plumber of the default selection.
    EXPECT_EQ(lobby->characterRoot->ChildCount(), 1u);
    player->Skins().SetPet(PetType::Dove);
    CheckLobby();
    EXPECT_NE(LobbyPet(), nullptr);
}

TEST_F(LobbyTest, DeinitializeRemovesPlumberAndPet) {
    player->Skins().SetPet(PetType::Parrot);
    CheckLobby();
    lobby->Deinitialize();
    // Removed objects leave the hierarchy with the next step, so the children are counted only
    // after it.
    Step();
    EXPECT_EQ(lobby->GetCharacter(), nullptr);
    EXPECT_EQ(lobby->characterRoot->ChildCount(), 0u);
    // The next menu entry shows them again.
    CheckLobby();
    // The selected skin is the same as before Deinitialize, yet the plumber must return: an
    // unchanged skin saves the re-creation only while a plumber exists.
    EXPECT_NE(lobby->GetCharacter(), nullptr);
    EXPECT_NE(LobbyPet(), nullptr);
}

}  // namespace
}  // namespace LevelTest
