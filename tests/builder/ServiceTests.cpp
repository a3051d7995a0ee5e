// The builder service: what a visit after a level shows, free look, and how a visit ends or goes on.
#include "PictureSupport.h"
#include "ServiceFixture.h"
#include "builder/Decor/BuilderDecorEvents.h"
#include "builder/Sequences/Steps/ActionSequenceStep.h"
#include "builder/Sequences/Steps/DestroyZeroBuildingSequenceStep.h"
#include "builder/Sequences/Steps/MoveCameraSequenceStep.h"
#include "builder/Sequences/Steps/ShowNewLocationSequenceStep.h"
#include "builder/Sequences/Steps/WaitForItemUnlockSequenceStep.h"
#include "builder/Sequences/Steps/WaitForTimeSequenceStep.h"
#include "builder/World/LocationController.h"
#include "engine/core/base/Exceptions.h"
#include "engine/tween/Tweens.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

namespace buildertest {
namespace {

using Lines = std::vector<std::string>;

// The kinds of a sequence's steps, waits with their time.
std::vector<std::string> Kinds(const BuilderSequence& sequence) {
    // Every step adds one label in the order of the sequence, so a test can compare a whole show
    // or only its beginning. A step of a type the chain does not know still adds "?", which makes
    // the comparison fail instead of silently shortening the list.
    std::vector<std::string> kinds;
    for (const auto& step : sequence.Steps()) {
        const auto* raw = step.get();
        // A wait's label keeps three characters of std::to_string: 0.5 becomes "0.500000" and then
        // "0.5". Further decimals are cut and not rounded, so 0.25 would read "0.2".
        if (dynamic_cast<const ActionSequenceStep*>(raw))
            kinds.push_back("action");
        else if (auto* wait = dynamic_cast<const WaitForTimeSequenceStep*>(raw))
            kinds.push_back("wait " + std::to_string(wait->TimeToWaitFor()).substr(0, 3));
        else if (dynamic_cast<const MoveCameraSequenceStep*>(raw))
            kinds.push_back("move");
        else if (dynamic_cast<const ShowNewLocationSequenceStep*>(raw))
            kinds.push_back("location");
        else if (dynamic_cast<const DestroyZeroBuildingSequenceStep*>(raw))
            kinds.push_back("zero");
        else if (dynamic_cast<const WaitForItemUnlockSequenceStep*>(raw))
            kinds.push_back("unlock");
        else
            kinds.push_back("?");
    }
    return kinds;
}

// Length of the difference, so that positions can be compared within a tolerance; camera poses are
// computed in floats and an exact comparison could fail on rounding.
float Distance(engine::Vector3 a, engine::Vector3 b) {
    return (a - b).Magnitude();
}

TEST_F(ServiceScene, FirstVisitWithOneAffordableItemShowsTheBuilderAndItsItemShow) {
    stars = 10;
    EXPECT_EQ(builder->ActiveBuilder(), nullptr) << "the world is made on first need";
    ASSERT_TRUE(builder->TryShowUnlock());
    EXPECT_EQ(builder->Mode(), BuilderMode::NewUnlock);
    // The order counts here: the old screen is hidden before Builder is shown, and BuilderShowed
    // is raised last. Free look raises BuilderShowed first, so the two starts are not
    // interchangeable for a listener.
    EXPECT_EQ(journal, (Lines{"hide current close", "show Builder unlock", "BuilderShowed"}));
    ASSERT_NE(builder->ActiveSequence(), nullptr);
    EXPECT_TRUE(builder->ActiveSequence()->HasRunStarted());
    // The ten steps of a first visit: the preview, a pause, the move to the item, the removal of
    // the placeholder, an action, the wait for the purchase, a pause, the move back, a last pause
    // and the closing action. The clock test below times its runs by this list.
    EXPECT_EQ(Kinds(*builder->ActiveSequence()),
              (std::vector<std::string>{"action", "wait 0.5", "move", "zero", "action", "unlock", "wait 1.0", "move",
                                        "wait 0.3", "action"}));
    // No clock time has passed yet. The action completes inside the start of the show, so the
    // sequence already stands in its second step, the 0.5 wait.
    EXPECT_EQ(builder->ActiveSequence()->StepIndex(), 1) << "the preview ran, the wait runs";
    EXPECT_TRUE(builder->ActiveBuilder()->GetSceneObject().ActiveSelf());
    EXPECT_EQ(builder->ActiveBuilder()->GetTransform().Parent(), gameRoot);
    EXPECT_LT(Distance(CameraRoot().Position(), Anchor("Home/HomeAnchor").Position()), 1e-4f)
        << "the view starts at the item's open location";
}

TEST_F(ServiceScene, NothingPendingLeavesModeScreenAndWorldAlone) {
    // TryShowUnlock must return false after these three unlocks although 100 stars are at hand:
    // stars alone do not start a show.
    Unlock("house", "red");
    Unlock("tree", "oak");
    Unlock("well", "stone");
    stars = 100;
    EXPECT_FALSE(builder->TryShowUnlock());
    EXPECT_EQ(builder->Mode(), BuilderMode::None);
    // The refusal has to come before any side effect, so the journal stays empty and the world,
    // which is made on first need, is still not there.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(builder->ActiveBuilder(), nullptr);
    stars = 0;
    Unlock("tree", "oak");
    EXPECT_FALSE(builder->TryShowUnlock()) << "an item it cannot pay is not pending";
}

TEST_F(ServiceScene, ItemInALockedLocationOpensItFirstFromTheHomeView) {
    Unlock("house", "red");
    Unlock("tree", "oak");
    // With the house and the tree bought, the well is the next item; 8 is also the price at which
    // the tutorial test unlocks it. Its location, the yard, is still closed at this point.
    stars = 8;
    ASSERT_TRUE(builder->TryShowUnlock());
    EXPECT_TRUE(builder->UnlockService()->IsLocationUnlocked("yard")) << "stored while the show was built";
    // The location step stands in front of the preview, so the player sees the yard open before
    // the item is shown in it. No time is run here: only the built list and the starting view are
    // checked.
    EXPECT_EQ(Kinds(*builder->ActiveSequence()).front(), "location");
    EXPECT_EQ(Kinds(*builder->ActiveSequence())[1], "action") << "no wait or move before the preview";
    EXPECT_LT(Distance(CameraRoot().Position(), Anchor("Home/HomeAnchor").Position()), 1e-4f);
}

TEST_F(ServiceScene, ItemShowInsideAVisibleBuilderMovesToTheOpenLocation) {
    builder->StartFreeLook(false);
    stars = 10;
    // Free look has written its own entries by now. Clearing them leaves only what TryShowUnlock
    // adds, which must be nothing.
    journal.clear();
    ASSERT_TRUE(builder->TryShowUnlock());
    EXPECT_TRUE(journal.empty()) << "the builder was up: no screen change, no second BuilderShowed";
    // A first visit begins with action, wait 0.5, move. Here the pause is left out because the
    // builder is already in view, so comparing two labels is enough to tell the two shows apart.
    const auto kinds = Kinds(*builder->ActiveSequence());
    EXPECT_EQ(std::vector<std::string>(kinds.begin(), kinds.begin() + 2), (std::vector<std::string>{"action", "move"}));
}

TEST_F(ServiceScene, FreeLookSnapsHomeOrKeepsThePoseAndASecondStartThrows) {
    builder->StartFreeLook(false);
    EXPECT_EQ(builder->Mode(), BuilderMode::FreeLook);
    // CloseButtonRequested comes after the Builder screen is shown, so the screen that has to show
    // the button is already up when the request is raised.
    EXPECT_EQ(journal, (Lines{"BuilderShowed", "hide current close", "show Builder unlock", "CloseButtonRequested"}));
    UseGameCameras();
    EXPECT_LT(Distance(CameraRoot().Position(), Anchor("Home/HomeAnchor").Position()), 1e-4f);
    // Starting again while free look runs is refused with an exception and does not restart it. A
    // caller has to end the visit first, as HideBuilder does below.
    EXPECT_THROW(builder->StartFreeLook(false), engine::InvalidOperationException);

    builder->HideBuilder();
    // A position away from the home anchor, so that a kept pose can be told from a snap home.
    const engine::Vector3 elsewhere{1.f, 5.f, -6.f};
    CameraRoot().SetPosition(elsewhere);
    // The listener is added after the first start, so the count covers only the start that keeps
    // the pose. That start must ask for the decor scroll exactly once.
    int decorScrolls = 0;
    builder->DecorEvents()->DecorScrollRequest.Add(engine::Owner::Global(), [&] { ++decorScrolls; });
    builder->StartFreeLook(true);
    EXPECT_LT(Distance(CameraRoot().Position(), elsewhere), 1e-4f);
    EXPECT_EQ(decorScrolls, 1);
}

// One row of the exit table. The name labels a failing row through SCOPED_TRACE. An empty
// afterExit is a real expectation: the visit goes on without any screen change or event.
struct ExitCase {
    const char* name;
    int starsLeft;          // after the first unlock
    bool decorAfterUnlock;  // the settings' choice
    Lines afterExit;        // what the screens and events saw after the exit
    BuilderMode mode;
};

TEST_F(ServiceScene, ExitAfterAnUnlockGoesOnOrEnds) {
    // An affordable item comes before decor: 5 stars pay for the tree, so the first row starts its
    // show although decor is allowed too. With 0 stars the setting decides between free look and
    // the end of the visit.
    const ExitCase cases[] = {
        {"another affordable item", 5, true, {}, BuilderMode::NewUnlock},
        {"decor left to open",
         0,
         true,
         {"hide current close", "show Builder unlock", "CloseButtonRequested"},
         BuilderMode::FreeLook},
        {"nothing more", 0, false, {"hide Builder close", "NewUnlockShowFinished", "OnExit"}, BuilderMode::None},
    };
    for (const ExitCase& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest has already called SetUp once before the body and will call TearDown once
        // after it. Each row therefore takes down the current scene before it makes a new one,
        // which keeps the calls paired and stops unlocks and stars leaking from row to row.
        TearDown();
        SetUp();
        settings->SetShouldShowDecorAfterUnlock(c.decorAfterUnlock);
        stars = 10;
        ASSERT_TRUE(builder->TryShowUnlock());
        UseGameCameras();
        // Held across the exit, because the service must dispose the old show even when it puts
        // the next one in its place at once.
        const auto first = builder->ActiveSequence();
        // The purchase is made directly on the unlock service, without waiting for the show's
        // panel. The stars are then set by hand to what the row wants left.
        builder->UnlockService()->UnlockItem("house", "red", "unlock", 10);
        stars = c.starsLeft;
        const engine::Vector3 pose = CameraRoot().Position();
        // Only the exit's own entries are compared; those of the first show are dropped.
        journal.clear();
        builder->HideBuilder();
        EXPECT_EQ(journal, c.afterExit);
        EXPECT_EQ(builder->Mode(), c.mode);
        EXPECT_TRUE(first->IsDisposed());
        // Ending a visit switches the builder object off but does not destroy it, so ActiveBuilder
        // can still be dereferenced in the last row.
        EXPECT_EQ(builder->ActiveBuilder()->GetSceneObject().ActiveSelf(), c.mode != BuilderMode::None);
        // Free look that follows an unlock must leave the camera where the show left it.
        if (c.mode == BuilderMode::FreeLook) {
            EXPECT_LT(Distance(CameraRoot().Position(), pose), 1e-4f);
        }
        if (c.mode == BuilderMode::NewUnlock) {
            ASSERT_NE(builder->ActiveSequence(), nullptr);
            EXPECT_NE(builder->ActiveSequence(), first) << "the tree's show";
        }
    }
}

TEST_F(ServiceScene, FreeLookExitHidesWithoutTheUnlockFinish) {
    builder->StartFreeLook(false);
    journal.clear();
    // The exit is reached through the close button's event here and not through HideBuilder. A
    // listener left behind after it would answer the second click below with another hide.
    Events().ClickClose();
    EXPECT_EQ(journal, (Lines{"hide Builder close", "OnExit"}));
    EXPECT_FALSE(builder->ActiveBuilder()->GetSceneObject().ActiveSelf());
    journal.clear();
    Events().ClickClose();
    EXPECT_TRUE(journal.empty()) << "the buttons are let go at the exit";
}

// The whole show on the clock, with a stand-in screen that unlocks the offered item and answers the
// continue request at once (as the game's screen does).
TEST_F(ServiceScene, WholeItemShowOnTheClockWithAContinueAnsweredInsideItsRequest) {
    // With decor off and no stars left after the tree, the last exit has to end the visit and
    // cannot fall into free look.
    settings->SetShouldShowDecorAfterUnlock(false);
    stars = 15;  // the house and then the tree
    Events().ItemUnlockPanelRequested.Add(engine::Owner::Global(), [this](const std::string& itemId) {
        // The player picks the variant a moment after the panel opens.
        engine::tween::DelayedCall(
            engine::Owner::Global(), 0.1f,
            [this, itemId] {
                // itemId is captured by value above, because this runs 0.1 s later, when the
                // reference given to the listener may no longer be valid. The prices 10 and 5 add
                // up to the 15 stars at the start.
                const std::string variant = itemId == "house" ? "red" : "oak";
                const int price = itemId == "house" ? 10 : 5;
                // The stars are taken by SpendMoney, not by UnlockItem, so both calls are needed:
                // 15 - 10 leaves the 5 that pay for the tree.
                settings->SpendMoney()(price, itemId);
                builder->UnlockService()->UnlockItem(itemId, variant, "unlock", price);
            },
            false);
    });
    // The click arrives while the request is still being raised, so the service must be listening
    // for it before it raises the request; otherwise the show would stop here.
    Events().ContinueButtonRequested.Add(engine::Owner::Global(), [this] { Events().ClickContinue(); });
    ASSERT_TRUE(builder->TryShowUnlock());
    UseGameCameras();
    // The runs follow the step list: 0.5 for the first pause, 1.05 for the move, 0.6 up to the
    // purchase and 1.0 + 1.05 + 0.3 = 2.35 for the way back, 4.5 s in all.
    Run(0.5);
    Run(1.05);  // the glide to the house
    EXPECT_LT(Distance(CameraRoot().Position(), Anchor("Home/Houses_initial/House/Anchor").Position()), 1e-3f);
    Run(0.6);  // the placeholder goes, the panel opens and the house is bought
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "panel house") != journal.end());
    Run(1.0 + 1.05 + 0.3);  // wait, glide back, wait: free look, continue, the tree's show
    EXPECT_EQ(stars, 5);
    EXPECT_EQ(builder->Mode(), BuilderMode::NewUnlock);
    // The builder stays up between the house's show and the tree's, so its showing is announced
    // once for both.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "BuilderShowed"), 1);
    // Longer than the 4.5 s the house's show took, so the tree's show surely reaches its end.
    Run(6.0);  // the whole tree show
    EXPECT_EQ(stars, 0);
    EXPECT_EQ(builder->Mode(), BuilderMode::None);
    // The journal is not cleared in this test, so only its last three entries are compared.
    EXPECT_EQ(std::vector<std::string>(journal.end() - 3, journal.end()),
              (Lines{"hide Builder close", "NewUnlockShowFinished", "OnExit"}));
    EXPECT_EQ(builder->ActiveSequence(), nullptr);
}

// Pictures of an item show: the close-up on the placeholder, then the built house after the move back.
class ServicePictures : public ServiceScene {
protected:
    // The pictures are made before the scene and released after it, so the whole scene lives
    // within their lifetime.
    void SetUp() override {
        pictures = std::make_unique<OffscreenPictures>();
        ServiceScene::SetUp();
    }
    void TearDown() override {
        ServiceScene::TearDown();
        pictures.reset();
    }
    std::unique_ptr<OffscreenPictures> pictures;
};

TEST_F(ServicePictures, ItemCloseUpThenTheBuiltHouse) {
    stars = 10;
    ASSERT_TRUE(builder->TryShowUnlock());
    UseGameCameras();
    Run(0.5 + 1.05);  // the wait, then the glide to the house's close-up
    const auto closeUp = pictures->Take("builder_item_closeup.png");
    // Counts the pixels in the placeholder's colour. The limit of 1000 is a lower bound for a
    // placeholder that fills the view, not an exact size.
    const int ruin = OffscreenPictures::Count(closeUp, 0x5A, 0x50, 0x48);
    EXPECT_GT(ruin, 1000) << "the placeholder fills the close-up";
    Run(0.6);  // the placeholder goes
    // No listener buys the item in this test, so the unlock is made by hand once the show has had
    // time to come to its wait for it.
    builder->UnlockService()->UnlockItem("house", "red", "unlock", 10);
    // This stops before the closing 0.3 pause has run out, so the picture is taken while the show
    // is still on and the camera is back home.
    Run(1.0 + 1.05);  // the wait, then the glide back to the home view
    const auto built = pictures->Take("builder_after_build.png");
    EXPECT_GT(OffscreenPictures::Count(built, 0xD2, 0x47, 0x3C), 1000) << "the red house stands";
    EXPECT_EQ(OffscreenPictures::Count(built, 0x5A, 0x50, 0x48), 0) << "the placeholder is gone";
}

TEST_F(ServiceScene, TutorialHintListensOnceAndAsksOncePerUnlockUntilTheFirstZoom) {
    int requests = 0;
    Events().FreeLookTutorialRequested.Add(engine::Owner::Global(), [&](Transform*) { ++requests; });
    // Others may listen to ItemUnlocked already, so the test checks the growth of the count and
    // not its absolute value.
    const size_t baseline = Events().ItemUnlocked.Count();
    Events().ShowBuilder();
    Events().ShowBuilder();
    EXPECT_EQ(Events().ItemUnlocked.Count(), baseline + 1) << "two visits, one listener";
    Unlock("house", "red");
    builder->UnlockService()->UnlockItem("tree", "oak", "unlock", 5);
    // The first request uses up this showing: the well's unlock that follows leaves the count at
    // 1.
    EXPECT_EQ(requests, 1);
    builder->UnlockService()->UnlockItem("well", "stone", "unlock", 8);
    EXPECT_EQ(requests, 1) << "one request per showing";
    // The first zoom in stores the flag in the preferences. From then on a new showing must not
    // add a listener at all.
    Events().ZoomCameraIn();
    EXPECT_TRUE(Modules::General::HelperClasses::CustomPlayerPrefs::GetBool("builder_free_look_tutorial_showed"));

    // The count is read again because the zoom may have changed it since the baseline was taken.
    const size_t before = Events().ItemUnlocked.Count();
    Events().ShowBuilder();
    EXPECT_EQ(Events().ItemUnlocked.Count(), before) << "the flag set: no listeners";
}

}  // namespace
}  // namespace buildertest
