// The game's builder service: the first visit's announcer and late start, the wind, its own cameras,
// the item show without the last wait, and leaving through the wave fade.
#include "GameServiceFixture.h"
#include "builder/Camera/BuilderCameraController.h"
#include "builder/Sequences/Steps/WaitForTimeSequenceStep.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

namespace buildertest {
namespace {

using Modules::General::HelperClasses::CustomPlayerPrefs;
using Modules::UiKit::Builder::CustomBuilderService;

// Only the announcement happens inside TryShowUnlock; the sequence and the world follow on the
// virtual clock. The runs add up to 0.59, 0.64, 2.64 and 2.74 s, and the show has to begin between
// the last two.
TEST_F(GameServiceScene, FirstVisitAnnouncesThenStartsTheShowWithTheWindLater) {
    stars = 10;
    ASSERT_TRUE(builder->TryShowUnlock());
    EXPECT_EQ(journal,
              (Lines{"hide current close", "show Builder unlock", "announcer 0.6 2.0 confetti city", "BuilderShowed"}));
    EXPECT_EQ(builder->ActiveSequence(), nullptr) << "the show starts later";
    EXPECT_EQ(builder->ActiveBuilder(), nullptr) << "the world is made when the show starts";
    // At 0.59 s the clock is just short of the announcer's 0.6 s, so nothing may have vibrated.
    // The next 0.05 s crosses it and must give exactly one haptic.
    Run(0.59);
    EXPECT_TRUE(vibration->played.empty());
    Run(0.05);
    ASSERT_EQ(vibration->played.size(), 1u);
    EXPECT_EQ(vibration->played[0].type, Vexo::Services::HapticType::MediumImpact);
    Run(2.0);
    // The flag is stored when the show starts, not when the announcement does, so at 2.64 s it
    // still reads false.
    EXPECT_FALSE(CustomPlayerPrefs::GetBool("was_builder_shown"));
    Run(0.1);
    EXPECT_EQ(journal.back(), "sound builder_clouds_wind");
    ASSERT_NE(builder->ActiveSequence(), nullptr);
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("was_builder_shown"));
    ASSERT_NE(builder->ActiveBuilder(), nullptr);
    EXPECT_EQ(builder->ActiveBuilder()->GetComponent<Modules::UiKit::Builder::BuilderCameraController>(), nullptr);
    EXPECT_NE(builder->ActiveBuilder()->GetComponent<Modules::UiKit::Builder::CustomBuilderCameraController>(),
              nullptr);
    // The cast gives null for steps of other kinds, so only waits are compared. The sequence
    // pointer was asserted non-null above, which this loop relies on.
    for (const auto& step : builder->ActiveSequence()->Steps()) {
        if (auto* wait = dynamic_cast<const WaitForTimeSequenceStep*>(step.get())) {
            EXPECT_NE(wait->TimeToWaitFor(), 0.3f) << "no wait before free look";
        }
    }
}

TEST_F(GameServiceScene, LaterVisitsPlayTheWindAndStartAtOnce) {
    // Storing the flag beforehand is all that makes this a later visit. The journal then has no
    // announcer line, and the sequence exists without the clock being run.
    CustomPlayerPrefs::SetBool("was_builder_shown", true);
    stars = 10;
    ASSERT_TRUE(builder->TryShowUnlock());
    EXPECT_EQ(journal,
              (Lines{"hide current close", "show Builder unlock", "sound builder_clouds_wind", "BuilderShowed"}));
    EXPECT_NE(builder->ActiveSequence(), nullptr);
}

TEST_F(GameServiceScene, LeavingGoesThroughTheWaveFadeOrOnToDecorWithoutIt) {
    CustomPlayerPrefs::SetBool("was_builder_shown", true);
    for (bool decorLeft : {true, false}) {
        SCOPED_TRACE(decorLeft);
        // Each pass rebuilds the scene by hand, so the unlocks and the mode of the first pass do
        // not carry over. The visit flag is stored again after the rebuild.
        TearDown();
        SetUp();
        CustomPlayerPrefs::SetBool("was_builder_shown", true);
        if (!decorLeft) {  // every decor item of the open home already unlocked
            CustomPlayerPrefs::SetBool("home_decor_seat", true);
            CustomPlayerPrefs::SetBool("home_decor_back", true);
        }
        stars = 10;
        ASSERT_TRUE(builder->TryShowUnlock());
        builder->UnlockService()->UnlockItem("house", "red", "unlock", 10);
        stars = 0;
        // The journal is emptied here so that the comparisons below see only what leaving adds.
        journal.clear();
        builder->HideBuilder();
        if (decorLeft) {  // the home's bench is left to open
            EXPECT_EQ(builder->Mode(), BuilderMode::FreeLook);
            EXPECT_EQ(std::count(journal.begin(), journal.end(), "wave fade"), 0);
            continue;
        }
        EXPECT_EQ(journal, (Lines{"wave fade"}));
        // HideBuilder only starts the fade. The world must stay active until Cover reports the
        // screen covered, and only then come the hide, the finish event and the exit, in that
        // order.
        EXPECT_TRUE(builder->ActiveBuilder()->GetSceneObject().ActiveSelf()) << "still up while covering";
        // The flag is raised first so that its fall can be seen. The read below defaults to true,
        // so only a stored false passes; a missing key would fail.
        CustomPlayerPrefs::SetBool("is_new_objects", true);
        presentation->Cover();
        EXPECT_EQ(journal, (Lines{"wave fade", "hide Builder close", "NewUnlockShowFinished", "OnExit"}));
        EXPECT_FALSE(CustomPlayerPrefs::GetBool("is_new_objects", true));
        EXPECT_FALSE(builder->ActiveBuilder()->GetSceneObject().ActiveSelf());
    }
}

}  // namespace
}  // namespace buildertest
