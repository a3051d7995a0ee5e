// The pet level of the pack: its coins are hidden until the player's pet reveals them, flying to each
// on the pet's first appearance in the game or shooting a bolt at each later on; the hose then
// collects them and the level pays them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "LevelPackWorld.h"
#include "level/Collectibles/LevelCollectible.h"
#include "level/Collectibles/LevelCollectiblesHandler.h"
#include "level/Pets/Pet.h"

namespace LevelPack {
namespace {

using Sprocklet::Level::LevelCollectible;

class LevelPackPet : public LevelPackWorld, public ::testing::WithParamInterface<bool> {
protected:
    std::vector<LevelCollectible*> Coins() {
        std::vector<LevelCollectible*> coins;
        for (const char* name : {"Coin_1", "Coin_2"}) {
            engine::scene::SceneObject* object = FindInSegment(name);
            auto* coin = object ? object->GetComponent<LevelCollectible>() : nullptr;
            EXPECT_NE(coin, nullptr) << name;
            if (coin) coins.push_back(coin);
        }
        return coins;
    }
    size_t PetsInSegment() { return Running()->ActiveSegment()->GetComponentsInChildren<Pet>(true).size(); }
};

TEST_P(LevelPackPet, ThePetRevealsTheHiddenCoinsAndTheHoseCollectsThem) {
    auto player = Vexo::Services::ServicesHub::Instance().PlayerDataService();
    player->Skins().SetPet(Sprocklet::Upgrade::PetType::Dove);
    player->SetIsFirstPetAppiaringInGame(GetParam());
    const int balance = Balance();
    StartPackLevel("Bathroom_Pet_01");
    for (LevelCollectible* coin : Coins()) {
        EXPECT_TRUE(coin->Hidden());
        EXPECT_FALSE(coin->GetSceneObject().ActiveSelf());
    }
    // The first appearance brings the pet in on the camera's move; later it is there from the start.
    EXPECT_EQ(PetsInSegment(), GetParam() ? 0u : 1u);

    auto steps = ReadScript(ScriptsFolder() / "Bathroom_Pet_01.txt");
    const auto drag = std::find_if(steps.begin(), steps.end(), [](auto& s) { return s.verb == "drag"; });
    ASSERT_NE(drag, steps.end());
    ASSERT_TRUE(Run(std::vector<ScriptStep>(steps.begin(), drag)));
    for (LevelCollectible* coin : Coins()) {
        EXPECT_FALSE(coin->Hidden()) << coin->GetSceneObject().Name();
        EXPECT_TRUE(coin->GetSceneObject().ActiveSelf()) << coin->GetSceneObject().Name();
    }
    EXPECT_EQ(PetsInSegment(), 1u);
    EXPECT_FALSE(player->IsFirstPetAppiaringInGame());

    ASSERT_TRUE(Run(std::vector<ScriptStep>(drag, steps.end())));
    EXPECT_EQ(Outcomes(), std::vector<bool>{true});
    const int reward = levels->SettingsMoney().coinMoneyReward;
    EXPECT_EQ(Sprocklet::Level::LevelCollectiblesHandler::CollectedCoins(), 2 * reward);
    EXPECT_EQ(Balance(), balance + 2 * reward);
}

INSTANTIATE_TEST_SUITE_P(Appearance, LevelPackPet, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "FirstInGame" : "Later"; });

}  // namespace
}  // namespace LevelPack
