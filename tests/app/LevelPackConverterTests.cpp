// The laboratory's converter on the pack's content: each segment places one model of its list on the
// converter root, mirrored when the root is, and the pick covers the whole list.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "LevelPackWorld.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Instantiate.h"
#include "level/Controllers/SegmentMarkers.h"
#include "puzzle/Helpers/ListBlueprintsContainer.h"

namespace LevelPack {
namespace {

class LevelPackConverter : public LevelPackWorld {
protected:
    struct Placed {
        std::vector<std::string> models;  // the list's models found under the converter root
        float scaleX = 0.f;
        bool flipped = false;
    };

    // The converter models under the active segment's converter root.
    Placed PlacedModels() {
        Placed placed;
        LevelSegmentBase* segment = Running() ? Running()->ActiveSegment() : nullptr;
        auto* root = segment ? segment->GetComponentInChildren<SpeciallLevelFlipItem>(true) : nullptr;
        auto* list =
            segment ? segment->GetComponentInChildren<Vexo::HelperClasses::ListBlueprintsContainer>(true) : nullptr;
        if (!root || !list) {
            ADD_FAILURE() << "the segment has no converter root or list";
            return placed;
        }
        placed.flipped = root->IsFlipped();
        std::set<std::string> names;
        for (const auto& blueprint : list->Blueprints()) names.insert(blueprint->Name() + engine::scene::kCloneSuffix);
        for (engine::scene::SceneObject* child : root->GetSceneObject().Children())
            if (names.count(child->Name())) {
                placed.models.push_back(child->Name());
                placed.scaleX = child->GetTransform().LocalScale().x;
            }
        return placed;
    }
};

TEST_F(LevelPackConverter, EverySegmentPlacesOneModelOfItsListAndWins) {
    StartPackLevel("Lab_02");
    auto steps = ReadScript(ScriptsFolder() / "Lab_02.txt");
    // Up to the first segment's continue, then the rest.
    const auto firstContinue = std::find_if(steps.begin(), steps.end(), [](auto& s) { return s.verb == "continue"; });
    ASSERT_NE(firstContinue, steps.end());

    Placed first = PlacedModels();
    ASSERT_EQ(first.models.size(), 1u);
    EXPECT_FALSE(first.flipped);
    EXPECT_FLOAT_EQ(first.scaleX, 1.f);
    ASSERT_TRUE(Run(std::vector<ScriptStep>(steps.begin(), firstContinue + 1)));

    Placed second = PlacedModels();
    ASSERT_EQ(second.models.size(), 1u);
    EXPECT_TRUE(second.flipped);
    EXPECT_FLOAT_EQ(second.scaleX, -1.f) << "the mirrored root shows its model mirrored";
    ASSERT_TRUE(Run(std::vector<ScriptStep>(firstContinue + 1, steps.end())));
    EXPECT_EQ(Outcomes(), (std::vector<bool>{true, true}));
    EXPECT_EQ(Running(), nullptr);
}

// A pick that can never reach the list's last model (or always takes the first) shows in twenty
// restarts of the segment; the restart makes the segment again with a new pick and one model.
TEST_F(LevelPackConverter, RestartsPickEveryModelOfTheList) {
    engine::Random::InitState(67);
    StartPackLevel("Lab_02");
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const Placed placed = PlacedModels();
        ASSERT_EQ(placed.models.size(), 1u) << "restart " << i;
        seen.insert(placed.models.front());
        ASSERT_TRUE(Run({{"restart", {}}}));
    }
    EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
}  // namespace LevelPack
