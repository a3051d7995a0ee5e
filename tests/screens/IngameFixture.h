#pragma once
// The in-game HUD built in code over the showcase's level service, the screen fade, the game root (no-fail
// switch), the showcase ad stand-in and a resource root holding the emoji effects; a level and segments
// made in code give the outcome overlay its level kind, liquid and room.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/General/Services.h"
#include "level/Game/GameManager.h"
#include "level/Game/Level.h"
#include "level/Mud/LevelMudHandler.h"
#include "level/Pets/PetController.h"
#include "level/Segments/LevelSegment.h"
#include "level/Service/LevelMistakesController.h"
#include "screens/Fades/CustomFade.h"
#include "screens/Gui/Ingame/InGameScreen.h"
#include "screens/Gui/Ingame/LabelsHandler.h"
#include "screens/Gui/Ingame/MasksHandler.h"
#include "screens/Gui/Ingame/RoomMarker.h"
#include "screens/Gui/Ingame/StarsHandler.h"
#include "services/DataHub/DataHub.h"
#include "services/Events/IGameEventService.h"
#include "showcase/screens/IngameShowcaseParts.h"
#include "tests/support/FakeAdManager.h"
#include "ui/FlowKit/FlowSequencer.h"

namespace screenstest {

using Modules::Analytics::LevelResult;
using Sprocklet::Pipes::LiquidType;

// The kit's sequencer with the two states the in-game settings lead to ("main", "gameplay", no
// screens), entered at "gameplay"; records the aliases of the states it enters from then on.
struct IngameFlow {
    Modules::UiKit::FlowKit::FlowSequencer sequencer;
    std::vector<std::string> entered;
    IngameFlow() {
        auto main = sequencer.CreateState("main", "", "", nullptr);
        auto gameplay = sequencer.CreateState("gameplay", "", "", nullptr);
        // Both transitions start from any state, so a test can go from "gameplay" to "main" and
        // back without further wiring.
        sequencer.MakeAnyStateTransition(main, "to_main", {});
        sequencer.MakeAnyStateTransition(gameplay, "to_gameplay", {});
        sequencer.SetEntryState(gameplay);
        sequencer.Run();
        // Subscribed after Run, so entering "gameplay" at the start isn't recorded and `entered`
        // begins empty. The handler captures `this`, so the object must stay at its address for as
        // long as the sequencer can fire.
        sequencer.OnEnterState().Add(engine::Owner::Global(),
                                     engine::Delegate<void(const Modules::UiKit::FlowKit::ISequencer::StatePtr&)>(
                                         [this](const Modules::UiKit::FlowKit::ISequencer::StatePtr& state) {
                                             entered.push_back(state->StateAlias());
                                         }));
    }
};

// The in-game screen's world. Stars: none lost up to 0 mistakes, one at 1, two from 2 on.
struct IngameWorld : HubWorld {
    std::filesystem::path contentRoot;
    std::string previousRoot;
    std::shared_ptr<Vexo::Gui::Dev::IngameShowcaseLevelService> levelService;
    std::shared_ptr<testsupport::FakeAdManager> ads = testsupport::RewardingAdManager();
    std::shared_ptr<Sprocklet::Data::LevelsData> levels;
    Sprocklet::Game::GameManager* game = nullptr;
    CustomFade* fade = nullptr;
    std::vector<LevelResult> subLevelResults;
    std::vector<std::pair<engine::Vector3, float>> completeAnimations;
    int sublevelResets = 0;

    IngameWorld() {
        // The content root is static state shared by the whole process, so the old value is kept
        // for the destructor to put back.
        previousRoot = engine::content::ContentPaths::Root();
        // The process id and the test name keep tests that run at the same time in separate
        // directories. current_test_info() is null outside a running test, so this world can be
        // built only while a test runs.
        contentRoot =
            std::filesystem::temp_directory_path() / ("ingame-tests-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left under the same name; an existing "Data" link
        // would make create_directory_symlink throw below.
        std::filesystem::remove_all(contentRoot);
        const auto vfx = contentRoot / "Blueprints" / "VFX" / "InGame" / "Other";
        std::filesystem::create_directories(vfx);
        // Writes one small blueprint per emotion: for Acid the file is VFX_Emotion_Acid.json and
        // its content is {"name": "Emotion_Acid", "components": []}. The stream is a temporary, so
        // each file is flushed and closed at the end of its statement. The screen tests recognise
        // the spawned effect by this name plus "(Clone)".
        for (const char* emotion : {"Smile", "Heart", "Fire", "Acid"})
            std::ofstream(vfx / (std::string("VFX_Emotion_") + emotion + ".json"))
                << R"({"name": "Emotion_)" << emotion << R"(", "components": []})";
        // Links the project's real data into the temporary root, so data lookups keep working
        // while the effects come from the files written above.
        std::filesystem::create_directory_symlink(std::filesystem::path(GAME_SOURCE_DIR) / "content" / "Data",
                                                  contentRoot / "Data");
        engine::content::ContentPaths::SetRoot(contentRoot.string());
        // The game root registers the level runtime's services when it wakes; the stand-in comes after.
        game = &SceneObject::Create("Game").AddComponent<Sprocklet::Game::GameManager>();

        auto& container = Vexo::Services::ServicesHub::Instance().Container();
        levels = Sprocklet::Data::DataHub::Instance()->Levels();
        // Built on the same LevelsData pointer that the thresholds and the coin reward below are
        // written through.
        levelService = std::make_shared<Vexo::Gui::Dev::IngameShowcaseLevelService>(levels);
        Modules::Trellon::Ioc::AddSingletonService<Vexo::Gui::Dev::IngameShowcaseLevelService,
                                                   Vexo::Services::ILevelService>(container, levelService);
        Modules::General::Services::CreateServiceSingleton<Modules::General::Abstraction::IAdvertisingManager,
                                                           testsupport::FakeAdManager>(ads);
        // With these limits one failed segment leaves two stars, which is the count the fail test
        // expects after its single mistake.
        levels->mistakesForThreeStars = 0;
        levels->mistakesForTwoStars = 1;
        levels->mistakesForOneStar = 2;
        // The counter tests build their totals on this reward: 100 and two coins give 120, 5 and
        // one coin give 15.
        levels->moneySettings.coinMoneyReward = 10;

        // This steps the world once, so it runs before the recorders are attached and they start
        // from a settled scene.
        BuildFade();
        auto& events = Events();
        events.SubLevelFinished.Add(engine::Owner::Global(), engine::Delegate<void(LevelResult)>([this](LevelResult r) {
                                        subLevelResults.push_back(r);
                                    }));
        // Keeps the camera target as `first` and the camera size as `second`, one entry per raised
        // event, so a test can also check that there was exactly one.
        events.OnSegmentCompletedAnimationStarted.Add(
            engine::Owner::Global(), engine::Delegate<void(engine::Vector3, float)>([this](engine::Vector3 t, float o) {
                completeAnimations.emplace_back(t, o);
            }));
        events.OnSublevelReset.Add(engine::Owner::Global(), engine::Delegate<void()>([this] { ++sublevelResets; }));
    }
    ~IngameWorld() {
        // The root is put back before the directory is deleted, so the content paths don't point
        // at a removed directory in between. remove_all deletes the "Data" link itself and doesn't
        // follow it into the real data.
        engine::content::ContentPaths::SetRoot(previousRoot);
        std::filesystem::remove_all(contentRoot);
    }

    Sprocklet::Services::Events::LevelEvents& Events() {
        return Vexo::Services::ServicesHub::Instance().GameEventService()->LevelEvents();
    }

    void BuildFade() {
        SceneObject& root = UiObject("Fade");
        // Kept off until the image, the duration and the wave object are set, so the fade wakes
        // fully wired.
        root.SetActive(false);
        auto* image = &root.AddComponent<engine::ui::Image>();
        // Starts at alpha 0, so nothing is covered before a test asks for a fade.
        image->SetColor(engine::Color(0.f, 0.f, 0.f, 0.f));
        SceneObject& wave = UiObject("Wave", &root);
        fade = &root.AddComponent<CustomFade>();
        fade->image = engine::Ref<engine::ui::Image>(image);
        // The continue and restart tests derive their times from this value: a press is expected
        // to have taken effect 0.35 s later, 0.3 s of fade and a small margin.
        fade->duration = 0.3f;
        // The cast gives null if the wave object has no RectTransform, and the reference would
        // then be empty.
        fade->fadeObject =
            engine::Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(&wave.GetTransform()));
        root.SetActive(true);
        // One frame lets the fade settle after waking, before a test uses it.
        world.Step(1, 0.01f);
    }

    // A running level of `kind` with `segments` segment paths (none of them loads: the segment is made
    // in code by MakeSegment).
    Sprocklet::Game::Level& MakeLevel(LevelContentType kind, int segments = 3) {
        Sprocklet::Data::ReferenceLevel reference("level", false);
        reference.levelSpecialType = kind;
        // The number of paths matters even though they don't load: the screen shows one stage dot
        // per path, so three paths give three dots.
        for (int i = 0; i < segments; ++i) reference.segments.push_back("Tests/Missing/Segment" + std::to_string(i));
        auto& level = SceneObject::Create("Level").AddComponent<Sprocklet::Game::Level>();
        // Stays in force until the method returns, which covers Initialize; tests that count log
        // entries open a capture of their own afterwards.
        engine::CaptureLog quiet;  // the segment paths load nothing
        level.Initialize(Sprocklet::Data::ReferenceLevelGroup("group", false), reference, nullptr, 0, false);
        // The last level made becomes the service's current one. Call this before enabling the
        // HUD, which picks its music, stage dots and level label from that level as it wakes.
        levelService->SetLevel(&level);
        return level;
    }

    // A pipe segment of `level` at (10, 0, 0) ending in `liquid`, with a room marker of `room` at world (2, 1, 0)
    // unless `withMarker` is false.
    LevelSegment& MakeSegment(Sprocklet::Game::Level& level, LiquidType liquid = LiquidType::Water,
                              RoomMarker::RoomType room = RoomMarker::RoomType::Small, bool withMarker = true,
                              bool roomless = false) {
        SceneObject& object = SceneObject::Create("Segment");
        // The segment's x of 10 differs from the marker's 2, so a recorded camera target tells
        // which of the two was framed.
        object.GetTransform().SetPosition({10.f, 0.f, 0.f});
        auto& segment = object.AddComponent<LevelSegment>();
        segment.SetLevel(&level);
        segment.isRoomless = roomless;
        // Used here to give the segment its liquid. The `false` isn't the outcome under test: that
        // is passed separately to TurnOnSegment or ShowLabel.
        segment.Complete(false, liquid);
        if (withMarker) {
            SceneObject& markerObject = object.CreateChild("Room");
            // This is a world position, so the parent's x of 10 isn't added to it.
            markerObject.GetTransform().SetPosition({2.f, 1.f, 0.f});
            markerObject.AddComponent<RoomMarker>().roomType = room;
        }
        return segment;
    }
};

// The screen's parts, built under one inactive root; Enable wakes it with the given settings.
struct IngameHud {
    // These pointers are borrowed: the HUD deletes nothing and has no destructor. Declare the
    // IngameWorld before the HUD so that it is destroyed after it.
    SceneObject* root = nullptr;
    Sprocklet::Gui::InGameScreen* screen = nullptr;
    LabelsHandler* labels = nullptr;
    MasksHandler* masks = nullptr;
    StarsHandler* stars = nullptr;
    engine::ui::Button* continueButton = nullptr;
    engine::ui::Button* restartButton = nullptr;
    engine::ui::Button* restartSegmentButton = nullptr;
    engine::ui::Button* homeButton = nullptr;
    SceneObject* winLabel = nullptr;
    SceneObject* noneWinLabel = nullptr;
    SceneObject* roomlessWinLabel = nullptr;

    static engine::ui::Button& AddButton(const std::string& name, SceneObject& parent) {
        return UiObject(name, &parent).AddComponent<engine::ui::Button>();
    }
    // Returns the dot switched off. As a template it stays that way and its clones are shown; a
    // test that uses the dot itself has to activate it first.
    static GameStageItem& AddDotTemplate(const std::string& name, SceneObject& parent) {
        SceneObject& dot = UiObject(name, &parent);
        dot.SetActive(false);
        auto& item = dot.AddComponent<GameStageItem>();
        item.empty = engine::Ref<SceneObject>(&UiObject("Empty", &dot));
        item.filled = engine::Ref<SceneObject>(&UiObject("Filled", &dot));
        return item;
    }
    // Unlike AddDotTemplate this doesn't switch the new object off, so it relies on an inactive
    // ancestor, here the HUD root, to keep the star from waking before its references are set. The
    // glow hangs under the star shape, so hiding the shape hides both.
    static StarController& AddStar(const std::string& name, SceneObject& parent) {
        SceneObject& holder = UiObject(name, &parent);
        auto& star = holder.AddComponent<StarController>();
        SceneObject& shape = UiObject("Star", &holder);
        star.activeState = engine::Ref<SceneObject>(&shape);
        star.emission = engine::Ref<engine::ui::Image>(&UiObject("Glow", &shape).AddComponent<engine::ui::Image>());
        return star;
    }

    IngameHud() {
        using engine::Ref;
        using Transform = engine::scene::Transform;
        root = &UiObject("Ingame");
        // Has to come before the first AddComponent. The constructor leaves the root off; Enable
        // or a direct SetActive(true) wakes the parts together.
        root->SetActive(false);
        screen = &root->AddComponent<Sprocklet::Gui::InGameScreen>();
        labels = &root->AddComponent<LabelsHandler>();
        masks = &root->AddComponent<MasksHandler>();
        restartSegmentButton = &AddButton("RestartSegment", *root);
        homeButton = &AddButton("Home", *root);
        screen->restartSegmentButton = Ref<engine::ui::Button>(restartSegmentButton);
        screen->moveToMenuButton = Ref<engine::ui::Button>(homeButton);
        screen->cheatNextButton = Ref<engine::ui::Button>(&AddButton("CheatNext", *root));
        SceneObject& info = UiObject("LevelInfo", root);
        screen->levelInfoRoot = Ref<SceneObject>(&info);
        screen->levelText =
            Ref<engine::ui::RichLabel>(&UiObject("LevelText", &info).AddComponent<engine::ui::RichLabel>());
        SceneObject& holder = UiObject("StagesHolder", &info);
        screen->stagesHolder = Ref<SceneObject>(&holder);
        screen->stagesRoot = Ref<Transform>(&UiObject("Stages", &holder).GetTransform());
        SceneObject& blueprints = UiObject("Blueprints", root);
        // This parent stays off even when the HUD is on, so the templates themselves don't show;
        // the dots made from them go under the stages root or the carts root.
        blueprints.SetActive(false);
        screen->stagesBlueprint = Ref<GameStageItem>(&AddDotTemplate("Dot", blueprints));
        screen->cartStageBlueprint = Ref<GameStageItem>(&AddDotTemplate("CartDot", blueprints));
        SceneObject& carts = UiObject("CartsBar", root);
        screen->cartsProgressBarRoot = Ref<Transform>(&carts.GetTransform());
        screen->cartsRoot = Ref<Transform>(&UiObject("Carts", &carts).GetTransform());

        SceneObject& coins = UiObject("Coins", root);
        auto& coinsCounter = coins.AddComponent<InGameCoinsCounter>();
        coinsCounter.moneyLabel =
            Ref<engine::ui::RichLabel>(&UiObject("Label", &coins).AddComponent<engine::ui::RichLabel>());
        screen->coinsCounter = Ref<InGameCoinsCounter>(&coinsCounter);
        SceneObject& keys = UiObject("Keys", root);
        auto& keysCounter = keys.AddComponent<InGameKeysCounter>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& slot = UiObject("Key" + std::to_string(i), &keys);
            // The slots lie at x = 0, 10 and 20, so a fly target's x tells which slot was chosen.
            slot.GetTransform().SetLocalPosition({static_cast<float>(i) * 10.f, 0.f, 0.f});
            auto& item = slot.AddComponent<InGameKeyItem>();
            item.empty = Ref<SceneObject>(&UiObject("Empty", &slot));
            item.filled = Ref<SceneObject>(&UiObject("Filled", &slot));
            // The position in this list is the slot number: the key counter's tests address the
            // third slot as index 2.
            keysCounter.keyItems.emplace_back(&item);
        }
        screen->keysCounter = Ref<InGameKeysCounter>(&keysCounter);

        SceneObject& overlay = UiObject("Segments", root);
        screen->segmentsRoot = Ref<Transform>(&overlay.GetTransform());
        SceneObject& labelsRoot = UiObject("Labels", &overlay);
        // The outcome animation scales this root, so the labels under it pulse together whichever
        // one is shown.
        screen->labelsRoot = Ref<Transform>(&labelsRoot.GetTransform());
        SceneObject& labelGroup = UiObject("Group", &labelsRoot);
        const auto label = [&](const std::string& name) {
            SceneObject& l = UiObject(name, &labelGroup);
            // Labels start hidden, so an active one after ShowLabel was switched on by that call.
            l.SetActive(false);
            return &l;
        };
        winLabel = label("WinWater");
        noneWinLabel = label("WinNone");
        roomlessWinLabel = label("WinRoomless");
        // Wins have entries for Water and None, fails for None alone. A liquid without an entry
        // falls back to None, so an Acid fail uses the "FailNone" label.
        labels->successLabels.Set(LiquidType::Water, Ref<Transform>(&winLabel->GetTransform()));
        labels->successLabels.Set(LiquidType::None, Ref<Transform>(&noneWinLabel->GetTransform()));
        labels->failedLabels.Set(LiquidType::None, Ref<Transform>(&label("FailNone")->GetTransform()));
        labels->roomlessSuccessLabel = Ref<Transform>(&roomlessWinLabel->GetTransform());
        labels->roomlessFailLabel = Ref<Transform>(&label("FailRoomless")->GetTransform());
        // Small and Big get a mask and a back of their own. RoomType::None has no entry, and the
        // masks test uses it as the missing room type.
        for (auto type : {RoomMarker::RoomType::Small, RoomMarker::RoomType::Big})
            masks->masksHandler.Set(
                type, MasksHandler::WindowSizeInfo{Ref<Transform>(&UiObject("Mask", &overlay).GetTransform()),
                                                   Ref<Transform>(&UiObject("Back", &overlay).GetTransform())});

        SceneObject& buttons = UiObject("Buttons", &overlay);
        SceneObject& win = UiObject("Win", &buttons);
        SceneObject& lose = UiObject("Lose", &buttons);
        screen->buttonsWinRoot = Ref<Transform>(&win.GetTransform());
        screen->buttonsLoseRoot = Ref<Transform>(&lose.GetTransform());
        continueButton = &AddButton("Continue", win);
        restartButton = &AddButton("Restart", lose);
        screen->continueButton = Ref<engine::ui::Button>(continueButton);
        screen->restartButton = Ref<engine::ui::Button>(restartButton);
        // Spawned effects become children of this point, which is how Effects() can count them.
        screen->spawnPoint = Ref<Transform>(&UiObject("Spawn", &overlay).GetTransform());

        SceneObject& starsObject = UiObject("Stars", &overlay);
        stars = &starsObject.AddComponent<StarsHandler>();
        // The stars have a root of their own below the handler's object, and StarsShown reads that
        // root's flag.
        SceneObject& starsRoot = GroupObject("StarsRoot", &starsObject);
        stars->starsRoot =
            Ref<engine::ui::RectTransform>(dynamic_cast<engine::ui::RectTransform*>(&starsRoot.GetTransform()));
        for (int i = 0; i < 3; ++i) stars->stars.emplace_back(&AddStar("Star" + std::to_string(i), starsRoot));
    }

    // Initialize comes before activation so that the settings are already there when the screen
    // wakes. With no argument the screen runs without settings, which is enough for tests that
    // don't leave through the home button. Switching the root off and on again later doesn't pass
    // through here and keeps the settings given first.
    void Enable(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings = nullptr) {
        screen->Initialize(std::move(settings), nullptr);
        root->SetActive(true);
    }
    // False for an empty reference, and false when the part or something above it is off.
    bool Shown(const engine::Ref<engine::scene::Transform>& part) const {
        return part.Get() && part->GetSceneObject().ActiveInHierarchy();
    }
    bool WinButtons() const { return Shown(screen->buttonsWinRoot); }
    bool LoseButtons() const { return Shown(screen->buttonsLoseRoot); }
    // Reads the root's own flag, not the hierarchy, so a closed overlay above it doesn't turn the
    // answer to false.
    bool StarsShown() const { return stars->starsRoot.Get() && stars->starsRoot->GetSceneObject().ActiveSelf(); }
    // Counts the effects that exist now, not those ever spawned: it is back at 0 once the overlay
    // has closed and removed them.
    size_t Effects() const { return screen->spawnPoint->ChildCount(); }
};

inline int Count(const std::vector<std::string>& list, const std::string& item) {
    return static_cast<int>(std::count(list.begin(), list.end(), item));
}

}  // namespace screenstest
