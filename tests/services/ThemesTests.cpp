// Themes: the current theme of the unlock order and what each kind of themed object takes.
#include <gtest/gtest.h>

#include "ServicesTestWorld.h"
#include "engine/core/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Themes/IThemedViews.h"
#include "services/Themes/ThemeInfluencedObject.h"
#include "services/Themes/ThemesData.h"
#include "tests/support/World.h"

using engine::Color;
using engine::render::Material;
using engine::render::MaterialPropertyBlock;
using engine::render::MeshRenderer;
using engine::scene::SceneObject;
using Vexo::Services::ThemeInfluencedObject;
using Vexo::Services::ThemeType;
using Kind = Vexo::Services::ThemeInfluencedObject::ThemeInfluencedObjectType;

namespace ServicesTest {

// Stand-ins of the puzzle's views, recording what the theme gives them.
struct FlowView : engine::scene::Component, Vexo::Services::IThemedPipeFlowView {
    // Keeps the last colour given, so a test can compare it with the theme's own field after
    // SetThemeValues.
    void SetShadowColor(const Color& color) override { shadow = color; }
    Color shadow;
};
struct Blink : engine::scene::Component, Vexo::Services::IThemedBlinkTweener {
    void SetOutlineColor(const Color& color) override { outline = color; }
    Color outline;
};
struct ConnectorTweener : engine::scene::Component, Vexo::Services::IThemedHoseConnector {
    // Stores null as readily as a material, which lets a test tell that the connector was handed
    // no material after it had been handed one.
    void SetMaterial(const std::shared_ptr<Material>& value) override {
        material = value;
        ++materialCalls;
    }
    void SetOutlineColor(const Color& color) override { outline = color; }
    void SetShadowPosition(float value) override { shadow = value; }
    std::shared_ptr<Material> material;
    int materialCalls = 0;
    Color outline;
    float shadow = -1.f;
};

// A level service with only its two events.
struct EventsOnlyLevelService : Vexo::Services::ILevelService {
    // The values from here to ActiveLevel are neutral fillers that satisfy the interface: zero,
    // false, null or empty. A themed object is driven through the events, so none of these answers
    // decides a test's result.
    int CurrentGlobalLevelNumber() const override { return 0; }
    int CurrentGroupIndex() const override { return 0; }
    int CurrentLevelIndexInGroup() const override { return 0; }
    bool RandomLevelsSequenceInGroup() const override { return false; }
    bool AreLevelsOnRepeat() const override { return false; }
    int LevelsLoop() const override { return 0; }
    const Sprocklet::Data::ReferenceLevelGroup* CurrentReferenceLevelGroup() const override { return nullptr; }
    const Sprocklet::Data::ReferenceLevel* CurrentReferenceLevel() const override { return nullptr; }
    // Returns a reference, so an empty list has to exist as a member; a local one would be gone by
    // the time the caller read it.
    const std::vector<Sprocklet::Data::ReferenceLevel>& CurrentLevelsOrderInGroup() const override { return order; }
    Sprocklet::Game::LevelMistakesController* LevelMistakes() const override { return nullptr; }
    std::optional<Modules::Analytics::LevelResult> LastLevelResult() const override { return std::nullopt; }
    void SetLastLevelResult(std::optional<Modules::Analytics::LevelResult>) override {}
    LevelRef ActiveLevel() const override { return {}; }
    void Initialize() override {}
    void StartLevel(int) override {}
    void RestartSegment() override {}
    void ExitLevel() override {}
    // Hands out the member itself, so what the themed object subscribes to is the same event that
    // the test raises and whose subscribers it counts.
    engine::Event<LevelRef>& OnSegmentStart() override { return segmentStart; }
    engine::Event<ThemeType>& OnLobbyInitialized() override { return lobbyInitialized; }
    int CustomLevelResultMoneyAmount() const override { return 0; }
    void SetCustomLevelResultMoneyAmount(int) override {}
    void StopAndFinishLevel(bool, int) override {}
    void CreateLobby() override {}
    void HideLobby() override {}
    void CheckLobby() override {}
    void ReloadPlumberSkin() override {}
    engine::Event<LevelRef> segmentStart;
    engine::Event<ThemeType> lobbyInitialized;
    std::vector<Sprocklet::Data::ReferenceLevel> order;
};

// Registers the type together with the interface it serves, the same pair that
// AThemedObjectFollowsTheLobbyWhileItLives names when it adds the service to the container.
ENGINE_REGISTER_TYPE_INLINE(EventsOnlyLevelService) {
    r.Interface<Vexo::Services::ILevelService>();
}

// Fixture that fills the hub's themes data with one hand-made theme and offers helpers to build a
// themed object and read back what its renderer was given. The material names and colours differ
// from one another, so a part taken from the wrong field of the theme shows up as a failed
// comparison.
class ThemesTest : public ServicesWorld {
protected:
    void SetUp() override {
        // The base fixture comes first and the world second; TearDown undoes them in the opposite
        // order, so scene objects are gone before the base fixture is taken down.
        ServicesWorld::SetUp();
        world = std::make_unique<engine::testing::World>();
        engine::CaptureLog quiet;  // the game ships no themes asset yet: its defaults, shaped here
        themes = Sprocklet::Data::DataHub::Instance()->ThemesData<Vexo::Services::ThemesData>();
        ASSERT_TRUE(themes);
        // One info object serves three themes. Tests can therefore compare Info() with this
        // pointer whichever of the three they apply, but they cannot tell First from Second by the
        // materials.
        info = std::make_shared<Vexo::Services::ThemeInfo>();
        info->backMaterial = MakeMaterial("back");
        info->bricksMaterial = MakeMaterial("bricks");
        info->bathroomMaterial = MakeMaterial("bathroom");
        info->floorMaterial = MakeMaterial("floor");
        info->connectorsMaterial = MakeMaterial("connectors");
        info->metaBackMaterial = MakeMaterial("metaBack");
        info->metaFloorMaterial = MakeMaterial("metaFloor");
        // A single pixel is enough, because the bathroom check compares the texture pointer and
        // not its contents.
        info->bathroomTexture = std::make_shared<engine::render::Texture2D>(1, 1);
        // Four different channel values, so a swapped or dropped channel would not compare equal.
        // This colour is expected on walls, floors, valves, pipes and connectors alike.
        info->pipeShadowColor = {0.1f, 0.2f, 0.3f, 1.f};
        info->hoseColor = {1, 0, 0, 1};
        info->hoseSecondColor = {0, 1, 0, 1};
        info->hoseOutlineColor = {0, 0, 1, 1};
        info->hoseShadowColor = {0, 0, 0, 1};
        // Half in all four channels, so the wall kind's change to 0.8 can be seen in alpha as well
        // as in red.
        info->sandLevelWallColor = {0.5f, 0.5f, 0.5f, 0.5f};
        // First, Second and Third get an entry here. Tests that need a theme without info pick a
        // later one, such as Fifth or Ninth.
        themes->_themeInfos.Set(ThemeType::First, info);
        themes->_themeInfos.Set(ThemeType::Second, info);
        themes->_themeInfos.Set(ThemeType::Third, info);
    }
    void TearDown() override {
        // Destroys the scene while the services that its objects may have subscribed to are still
        // set up.
        world.reset();
        ServicesWorld::TearDown();
    }

    // Makes a new material on each call, so two objects that both start with "own" do not share
    // it. The name is the mark by which tests recognise which material a renderer holds
    // afterwards.
    static std::shared_ptr<Material> MakeMaterial(const std::string& name) {
        auto material = std::make_shared<Material>("Themed");
        material->SetName(name);
        return material;
    }

    // A themed object of a kind with a renderer (one material named "own"), not yet awake.
    ThemeInfluencedObject& MakeThemed(Kind kind, SceneObject* parent = nullptr, bool renderer = true) {
        // With a parent the object becomes its child, which is how the valve and pipe tests place
        // it below the view it should find; without one it stands on its own in the scene.
        SceneObject& object = parent ? parent->CreateChild("Themed") : SceneObject::Create("Themed");
        if (renderer) object.AddComponent<MeshRenderer>().SetSharedMaterial(MakeMaterial("own"));
        auto& themed = object.AddComponent<ThemeInfluencedObject>();
        // The kind is chosen after the component is added, so it has to be in place before a theme
        // is applied: SetThemeValues picks its work by it.
        themed.type = kind;
        return themed;
    }
    // Reads the renderer's property block, where per-object values such as the outline go without
    // touching the shared material. It dereferences the renderer unchecked, so it must not be used
    // on an object made with renderer set to false.
    static MaterialPropertyBlock Block(ThemeInfluencedObject& themed) {
        MaterialPropertyBlock block;
        themed.GetSceneObject().GetComponent<MeshRenderer>()->GetPropertyBlock(block);
        return block;
    }
    // Has the same need for a renderer as Block, and also for a material in it. For a renderer
    // with several slots the tests read SharedMaterials instead.
    static std::string MaterialName(ThemeInfluencedObject& themed) {
        return themed.GetSceneObject().GetComponent<MeshRenderer>()->SharedMaterial()->Name();
    }

    std::unique_ptr<engine::testing::World> world;
    std::shared_ptr<Vexo::Services::ThemesData> themes;
    std::shared_ptr<Vexo::Services::ThemeInfo> info;
};

TEST_F(ThemesTest, TheCurrentThemeIsTheStoredIndexIntoTheUnlockOrder) {
    themes->themesUnlockOrder = {ThemeType::Third, ThemeType::First, ThemeType::Fourth, ThemeType::Second};
    auto player = Vexo::Services::ServicesHub::Instance().PlayerDataService();
    EXPECT_EQ(themes->GetCurrentThemeType(), ThemeType::Third) << "nothing stored: the first";
    // The stored number runs past the list on purpose: 5 modulo 4 is 1, and position 1 of the
    // order holds First.
    player->SetCurrentTheme(5);
    EXPECT_EQ(themes->GetCurrentThemeType(), ThemeType::First) << "5 of four themes is the second";
    // One place further on from position 1 is position 2, which holds Fourth. The next theme
    // follows the unlock order and not the order of the enum.
    EXPECT_EQ(themes->GetNextThemeType(), ThemeType::Fourth);
    EXPECT_EQ(themes->GetCurrentThemeInfo(), info);

    // Opened only now, so the count below covers the failed lookups and nothing logged by the
    // earlier ones.
    engine::CaptureLog log;
    // With an empty order there is no length to wrap the index by, so the lookup has to answer
    // None before it gets that far.
    themes->themesUnlockOrder.clear();
    EXPECT_EQ(themes->GetCurrentThemeType(), ThemeType::None);
    EXPECT_EQ(themes->GetThemeInfoByType(ThemeType::Fifth), nullptr);
    EXPECT_TRUE(log->Contains("No theme asset found: Fifth"));
    // The lookup in the empty order and the lookup of Fifth make two errors together; the message
    // checked above is one of them.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
}

TEST_F(ThemesTest, EachKindTakesItsPartOfTheTheme) {
    const engine::render::PropertyId outline("_OutlineColor"), range("_OutlineRange"), tint("_TintColor"),
        keep("_Keep");
    {
        // The kind that takes nothing: it remembers the theme, while its material and property
        // block stay as they were.
        auto& none = MakeThemed(Kind::None);
        none.SetThemeValues(ThemeType::First);
        EXPECT_EQ(none.Info(), info) << "the theme is stored";
        EXPECT_EQ(MaterialName(none), "own");
        EXPECT_TRUE(Block(none).IsEmpty());
    }
    {
        auto& wall = MakeThemed(Kind::BackWall);
        // Three distinct coordinates show that just the depth is replaced: x and y stay 1 and 2,
        // and z goes from 3 to 50.
        wall.GetTransform().SetPosition({1, 2, 3});
        // The property-block write keeps the other values already in the block.
        MaterialPropertyBlock before;
        // An unrelated value is planted first. If theming set a fresh block instead of reading,
        // changing and writing back the present one, this 7 would be lost.
        before.SetFloat(keep, 7.f);
        wall.GetSceneObject().GetComponent<MeshRenderer>()->SetPropertyBlock(before);
        wall.SetThemeValues(ThemeType::First);
        EXPECT_EQ(wall.GetTransform().Position(), engine::Vector3(1, 2, 50));
        EXPECT_EQ(MaterialName(wall), "back");
        EXPECT_EQ(Block(wall).GetColor(outline), info->pipeShadowColor);
        EXPECT_EQ(Block(wall).GetFloat(keep), 7.f);
    }
    {
        auto& sand = MakeThemed(Kind::SandObstacleWall);
        sand.SetThemeValues(ThemeType::First);
        const Color c = Block(sand).GetColor(tint);
        // The wall does not take the stored colour as it is: 0.5 becomes 0.8, in alpha too. The
        // tolerance allows for float rounding. The obstacle below takes the same field unchanged
        // and is compared exactly.
        EXPECT_NEAR(c.r, 0.8f, 1e-5f);
        EXPECT_NEAR(c.a, 0.8f, 1e-5f);
        auto& obstacle = MakeThemed(Kind::SandObstacle);
        obstacle.SetThemeValues(ThemeType::First);
        EXPECT_EQ(Block(obstacle).GetColor(tint), info->sandLevelWallColor);
    }
    {
        auto& floor = MakeThemed(Kind::Floor);
        MaterialPropertyBlock before;
        // Starts at 0.4, so the 0 expected afterwards proves that theming wrote the range and did
        // not merely leave it unset.
        before.SetFloat(range, 0.4f);
        floor.GetSceneObject().GetComponent<MeshRenderer>()->SetPropertyBlock(before);
        floor.SetThemeValues(ThemeType::First);
        EXPECT_EQ(MaterialName(floor), "floor");
        EXPECT_EQ(Block(floor).GetFloat(range), 0.f);
        EXPECT_EQ(Block(floor).GetColor(outline), info->pipeShadowColor);
    }
    {
        // Kinds whose check is just the material swap. GeneralAtlasItem shares the floor's
        // material, while the two Meta kinds have materials of their own and must not fall back to
        // the ordinary back and floor.
        const std::pair<Kind, const char*> materials[] = {{Kind::WallBricks, "bricks"},
                                                          {Kind::GeneralAtlasItem, "floor"},
                                                          {Kind::MetaBack, "metaBack"},
                                                          {Kind::MetaGeneralAtlasItem, "metaFloor"}};
        for (const auto& [kind, name] : materials) {
            // A new object for each row starts with "own" again, so a kind that did nothing could
            // not pass on the result of the row before.
            auto& themed = MakeThemed(kind);
            themed.SetThemeValues(ThemeType::First);
            EXPECT_EQ(MaterialName(themed), name);
        }
    }
}

TEST_F(ThemesTest, HosesShareTheirMaterialsTheme) {
    // Both hoses hold this very material object. Theming one of them changes the material itself
    // and not a property block, so the other hose changes with it.
    auto shared = MakeMaterial("hose");
    auto& first = MakeThemed(Kind::Hose);
    auto& second = MakeThemed(Kind::Hose);
    first.GetSceneObject().GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    second.GetSceneObject().GetComponent<MeshRenderer>()->SetSharedMaterial(shared);
    first.SetThemeValues(ThemeType::First);
    // Reads the shared material directly; the four theme colours are different, so each shader
    // property is tied to its own field.
    EXPECT_EQ(shared->GetColor("_Color1"), info->hoseColor);
    EXPECT_EQ(shared->GetColor("_Color2"), info->hoseSecondColor);
    EXPECT_EQ(shared->GetColor("_OutlineColor"), info->hoseOutlineColor);
    EXPECT_EQ(shared->GetColor("_ShadowColor"), info->hoseShadowColor);

    // The shadow switch saves the value and writes it back.
    shared->SetFloat("_ShadowRange", 0.3f);
    // Switching on remembers the present 0.3 and writes 0; switching off writes 0.3 back. Both
    // calls go to the same hose, so the value saved by the first is there for the second.
    second.OnShadowClick(true);
    EXPECT_EQ(shared->GetFloat("_ShadowRange"), 0.f);
    second.OnShadowClick(false);
    EXPECT_FLOAT_EQ(shared->GetFloat("_ShadowRange"), 0.3f);
}

TEST_F(ThemesTest, ThePuzzleViewsTakeTheirColoursThroughTheirInterfaces) {
    const engine::render::PropertyId outline("_OutlineColor");
    // A valve without a blink tweener among its parents colours its own renderer; with one, the tweener.
    auto& lone = MakeThemed(Kind::Valve);
    lone.SetThemeValues(ThemeType::First);
    EXPECT_EQ(Block(lone).GetColor(outline), info->pipeShadowColor);

    SceneObject& valve = SceneObject::Create("Valve");
    auto& blink = valve.AddComponent<Blink>();
    // The tweener sits two levels above the themed object, on Valve over Handle, so the search has
    // to climb beyond the direct parent.
    auto& blinking = MakeThemed(Kind::Valve, &valve.CreateChild("Handle"));
    blinking.SetThemeValues(ThemeType::First);
    EXPECT_EQ(blink.outline, info->pipeShadowColor);
    // The tweener takes over the outline completely: colouring the renderer as well would leave a
    // value in this block.
    EXPECT_TRUE(Block(blinking).IsEmpty());

    SceneObject& pipe = SceneObject::Create("Pipe");
    auto& view = pipe.AddComponent<FlowView>();
    // The flow view is on the parent and the renderer on the child. Theming a pipe has to reach
    // both, unlike a valve, where finding the tweener replaces the renderer's own colouring.
    auto& shadow = MakeThemed(Kind::Pipe, &pipe);
    shadow.SetThemeValues(ThemeType::First);
    EXPECT_EQ(view.shadow, info->pipeShadowColor);
    EXPECT_EQ(Block(shadow).GetColor(outline), info->pipeShadowColor) << "and the common tail";

    // Made without a renderer, since a connector passes its theme to the tweener on the same
    // object. This also shows that the missing renderer does not stop it.
    auto& connector = MakeThemed(Kind::Connector, nullptr, false);
    auto& tweener = connector.GetSceneObject().AddComponent<ConnectorTweener>();
    connector.SetThemeValues(ThemeType::First);
    EXPECT_EQ(tweener.material, info->connectorsMaterial);
    EXPECT_EQ(tweener.outline, info->pipeShadowColor);
    // Themed a second time with the flag set. The tweener still holds the connectors material from
    // the first time, so finding null proves that SetMaterial was called with null and not simply
    // skipped.
    connector.isNoMaterial = true;
    connector.SetThemeValues(ThemeType::First);
    EXPECT_EQ(tweener.material, nullptr) << "its own material stays";
}

TEST_F(ThemesTest, MissingPartsAreSkippedWithAnError) {
    // Spans the three failing cases that follow; each adds one error, which gives the 3 counted
    // below. The count is taken before the working bathroom is made.
    engine::CaptureLog log;
    auto& bathroom = MakeThemed(Kind::Bathroom);  // one material slot only
    bathroom.SetThemeValues(ThemeType::First);
    // A bathroom needs two material slots. With one, not even the first slot is changed, so the
    // object is not left half themed.
    EXPECT_EQ(MaterialName(bathroom), "own");
    auto& connector = MakeThemed(Kind::Connector);  // no tweener
    connector.SetThemeValues(ThemeType::First);
    auto& unknown = MakeThemed(Kind::Floor);
    // SetUp gives Ninth no entry. The object keeps its material and ends with a null Info, so code
    // that reads Info has to allow for null.
    unknown.SetThemeValues(ThemeType::Ninth);  // no theme info
    EXPECT_EQ(MaterialName(unknown), "own");
    EXPECT_EQ(unknown.Info(), nullptr);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 3u);

    auto& twoSlots = MakeThemed(Kind::Bathroom);
    auto* renderer = twoSlots.GetSceneObject().GetComponent<MeshRenderer>();
    // The two slots are treated differently: the first gets the theme's material, while the second
    // gets the bathroom texture as the main texture of the material in it.
    renderer->SetSharedMaterials({MakeMaterial("own"), MakeMaterial("second")});
    twoSlots.SetThemeValues(ThemeType::First);
    EXPECT_EQ(renderer->SharedMaterials()[0]->Name(), "bathroom");
    EXPECT_EQ(renderer->SharedMaterials()[1]->MainTexture(), info->bathroomTexture);
}

TEST_F(ThemesTest, AChangeableItemShowsTheObjectOfItsThemeAndThemesIt) {
    // Made detached, as a template outside the scene. The item shows a copy, which is why the
    // names checked below end in "(Clone)".
    auto first = SceneObject::CreateDetached("FirstLook");
    first->AddComponent<MeshRenderer>().SetSharedMaterial(MakeMaterial("own"));
    first->AddComponent<ThemeInfluencedObject>().type = Kind::WallBricks;
    auto fallback = SceneObject::CreateDetached("Fallback");
    auto& item = MakeThemed(Kind::ChangeableItem, nullptr, false);
    // Each entry pairs a list of themes with the object to show for them. The entry for None is
    // the fallback for themes in no other list. Ownership of both templates moves into the
    // entries.
    item.changeableItemsByThemes = {
        {{ThemeType::First, ThemeType::Second}, std::shared_ptr<SceneObject>(std::move(first))},
        {{ThemeType::None}, std::shared_ptr<SceneObject>(std::move(fallback))}};
    engine::scene::Transform& transform = item.GetTransform();
    engine::CaptureLog log;  // Third and Fourth have no theme info

    // Second is the later of the two themes in the first entry, so the whole list has to be
    // searched and not just its head.
    item.SetThemeValues(ThemeType::Second);
    ASSERT_EQ(transform.ChildCount(), 1u);
    SceneObject& shown = transform.Child(0).GetSceneObject();
    EXPECT_EQ(shown.Name(), "FirstLook(Clone)");
    EXPECT_EQ(shown.GetComponent<MeshRenderer>()->SharedMaterial()->Name(), "bricks") << "its themed parts are themed";

    // Third is in no list, so the None entry is used. No frame is run in between: the old copy
    // must leave the children during the call, or the count would be 2.
    item.SetThemeValues(ThemeType::Third);
    ASSERT_EQ(transform.ChildCount(), 1u) << "the earlier object is detached at once";
    EXPECT_EQ(transform.Child(0).GetSceneObject().Name(), "Fallback(Clone)");

    // Removes the None entry, so Fourth has neither a match nor a fallback. The copy shown before
    // still has to go, which leaves no child.
    item.changeableItemsByThemes.pop_back();
    item.SetThemeValues(ThemeType::Fourth);
    EXPECT_EQ(transform.ChildCount(), 0u) << "no entry: the object stays empty";
}

TEST_F(ThemesTest, AThemedObjectFollowsTheLobbyWhileItLives) {
    auto level = std::make_shared<EventsOnlyLevelService>();
    // Must come before the themed object is made. No frame runs before the event is raised, so the
    // object has to find this service and subscribe while it is being set up.
    Modules::Trellon::Ioc::AddSingletonService<EventsOnlyLevelService, Vexo::Services::ILevelService>(
        Vexo::Services::ServicesHub::Instance().Container(), level);
    auto& themed = MakeThemed(Kind::WallBricks);
    // Nothing calls SetThemeValues here; the new material and the stored info can only have come
    // through the event.
    level->lobbyInitialized.Raise(ThemeType::Second);
    EXPECT_EQ(MaterialName(themed), "bricks");
    EXPECT_EQ(themed.Info(), info);

    // Destroys at once instead of at the end of a frame, so the subscriber counts can be checked
    // on the next line.
    engine::scene::DestroyImmediate(&themed.GetSceneObject());
    EXPECT_EQ(level->lobbyInitialized.Count(), 0u) << "the subscription goes with the object";
    EXPECT_EQ(level->segmentStart.Count(), 0u);
    // Raising the event after the object is gone would reach a dead handler if the subscription
    // had stayed behind.
    EXPECT_NO_THROW(level->lobbyInitialized.Raise(ThemeType::First));
}

}  // namespace ServicesTest
