// Asset services: resource paths from the game's vocabulary, the emotion over a segment, liquids
// without effects, skin icons, the blueprint pool, and loads through the effect service.
#include "DataTestWorld.h"
#include "engine/scene/SceneObject.h"
#include "services/Assets/AssetServices.h"

namespace DataTest {
namespace {

using Sprocklet::Pipes::ConnectorEffectType;
using Sprocklet::Pipes::LiquidType;
using Vexo::Services::VFXAssetService;

std::string Or(const std::optional<std::string>& path) {
    return path.value_or("<none>");
}

TEST(AssetPaths, EffectPathsFollowTheGamesVocabulary) {
    using V = VFXAssetService;
    // The rows for None show that it is not handled alike everywhere: it has no spout and no icon,
    // but its final effect is the bubbles and its connect effect is the one named Empty.
    const std::pair<std::string, std::string> rows[] = {
        {Or(V::WaterEffectPath(LiquidType::Water, ConnectorEffectType::Hose)), "Blueprints/VFX/InGame/VFX_Hose_Water"},
        {Or(V::WaterEffectPath(LiquidType::Money, ConnectorEffectType::Shower)),
         "Blueprints/VFX/InGame/VFX_Shower_Money"},
        {Or(V::WaterEffectPath(LiquidType::None, ConnectorEffectType::Pipe)), "<none>"},
        {Or(V::FinalCharacterEffectPath(LiquidType::None)), "Blueprints/VFX/InGame/VFX_Final_Bubbles"},
        {Or(V::FinalCharacterEffectPath(LiquidType::Petrol)), "Blueprints/VFX/InGame/VFX_Final_Petrol"},
        {Or(V::ConnectEffectPath(LiquidType::None)), "Blueprints/VFX/InGame/ConnectEffects/VFX_PipeConnect_Empty"},
        {Or(V::ConnectEffectPath(LiquidType::Waste)), "Blueprints/VFX/InGame/ConnectEffects/VFX_PipeConnect_Waste"},
        {Or(V::LiquidIconPath(LiquidType::Acid)), "Blueprints/VFX/InGame/LiquidIcons/Icon_Acid"},
        {Or(V::LiquidIconPath(LiquidType::None)), "<none>"},
        {V::VFXEffectPath("SkinChange_00"), "Blueprints/VFX/InGame/Other/VFX_SkinChange_00"},
        {V::UiVFXEffectPath("Ui_Hammers"), "Blueprints/VFX/Ui/VFX_Ui_Hammers"},
        {V::LiquidContainerPath(), "Blueprints/VFX/InGame/VFX_Liquid_Container"},
        {Sprocklet::Paths::Skins::GetPetSkin(Sprocklet::Upgrade::PetType::SeaHorse),
         "Blueprints/Gui/Rewards/Pets/Gui_Pet_SeaHorse"},
        {Sprocklet::Paths::Skins::GetPlumberSkin(Sprocklet::Upgrade::PlumberSkinType::PlumberGirl),
         "Blueprints/Gui/Rewards/Plumbers/Gui_Plumber_PlumberGirl"},
        {Sprocklet::Paths::Skins::GetConnectorSkin(Sprocklet::Upgrade::ConnectorType::Default2),
         "Blueprints/Gui/Rewards/Connectors/Gui_Connector_Default2"},
        {Vexo::Services::ShopAssetService::UnknownSkinPath(Vexo::Services::InventoryItemType::Pet, "Owl"),
         "Textures/Result/Result_Icons_Pet_Owl"},
    };
    for (const auto& [path, expected] : rows) EXPECT_EQ(path, expected);
}

TEST(AssetPaths, SmilesTurnIntoHeartsOnOddSegments) {
    struct Row {
        LiquidType liquid;
        int segment;
        const char* effect;
    };
    // For Foam and Water an even segment gives the smile and an odd one the heart, so segment 2 is
    // a smile again. Acid gives the same emotion on 0 and 1. Waste and None are tried on the odd
    // segment, where a heart would appear if the rule applied to them.
    const Row rows[] = {
        {LiquidType::Foam, 0, "Emotion_Smile"}, {LiquidType::Foam, 1, "Emotion_Heart"},
        {LiquidType::Foam, 2, "Emotion_Smile"}, {LiquidType::Water, 3, "Emotion_Heart"},
        {LiquidType::Acid, 0, "Emotion_Acid"},  {LiquidType::Acid, 1, "Emotion_Acid"},
        {LiquidType::None, 1, "Emotion_Fire"},  {LiquidType::Waste, 1, "Emotion_Acid"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Or(VFXAssetService::SegmentScreenEffectType(row.liquid, row.segment)), row.effect)
            << static_cast<int>(row.liquid) << " on segment " << row.segment;
}

class AssetServicesTest : public DataWorld {
protected:
    // Points content loading at the fixture's files. The services member below is built with the
    // fixture, before this runs, so it has to use the root in force when something is loaded.
    void SetUp() override { UseRoot(FixtureRoot()); }
    Vexo::Services::AssetServices assets;
};

TEST_F(AssetServicesTest, FinalEffectOfNoLiquidIsTheBubblesWhileSpoutAndIconAreNothing) {
    const auto bubbles = assets.VFXService().LoadFinalCharacterEffect(LiquidType::None);
    ASSERT_TRUE(bubbles);
    EXPECT_EQ(bubbles->Name(), "VFX_Final_Bubbles");
    // No liquid is an ordinary case for spouts and icons: the result is null and, as the error
    // count shows, nothing is logged.
    EXPECT_EQ(assets.VFXService().LoadWaterEffect(LiquidType::None, ConnectorEffectType::Hose), nullptr);
    EXPECT_EQ(assets.VFXService().LoadLiquidIcon(LiquidType::None), nullptr);
    EXPECT_EQ(Errors(), 0u);
    // Shows that a real spout does load from this root, so the null results around it come from
    // their arguments and not from missing files.
    ASSERT_TRUE(assets.VFXService().LoadWaterEffect(LiquidType::Water, ConnectorEffectType::Hose));
    // A connector kind without a spout is a data error: logged, nothing loaded.
    EXPECT_EQ(assets.VFXService().LoadWaterEffect(LiquidType::Water, ConnectorEffectType::None), nullptr);
    EXPECT_TRUE(Logged("no spout effect for connector kind None"));
}

TEST_F(AssetServicesTest, TheSegmentEffectReadsTheRunningLevelsSegment) {
    auto level = std::make_shared<FakeLevel>();
    // Segment 1 is odd, so Foam should give the heart; the default effect on even segments would
    // be the smile.
    level->segment = 1;
    // LoadSegemntScreenEffect is given just the liquid, so the segment has to come from this
    // globally set level. It must be set before the load.
    Sprocklet::Data::ActiveLevelInfo::Set(level);
    const auto heart = assets.VFXService().LoadSegemntScreenEffect(LiquidType::Foam);
    ASSERT_TRUE(heart);
    EXPECT_EQ(heart->Name(), "VFX_Emotion_Heart");
}

TEST_F(AssetServicesTest, SkinIconsNameTheItemTypeAndSkinAndRefuseOtherValues) {
    using namespace Vexo::Services;
    const InventoryItem frog(InventoryItemType::Connector, Sprocklet::Upgrade::ConnectorType::Frog, false);
    EXPECT_EQ(ShopAssetService::IconPath(frog), "Textures/Shop/Shop_Icons_Connector_Frog");
    // A pet item holding a liquid as its skin. The value is of the wrong enum, so no icon name can
    // be formed, and the load throws instead of asking for a path that makes no sense.
    const InventoryItem odd(InventoryItemType::Pet, LiquidType::Water, false);
    EXPECT_THROW(assets.Shop().LoadIcon(odd), engine::InvalidOperationException);
}

TEST_F(AssetServicesTest, APoolKeepsTheFirstBlueprintOfAPath) {
    Vexo::Services::BlueprintPool pool;
    std::shared_ptr<engine::scene::SceneObject> first = engine::scene::SceneObject::CreateDetached("first");
    std::shared_ptr<engine::scene::SceneObject> second = engine::scene::SceneObject::CreateDetached("second");
    EXPECT_TRUE(pool.TryAdd("a", first));
    // A refused add leaves the pool as it was: the lookup below still finds the first blueprint.
    // Callers that lose here should go on with the pooled one.
    EXPECT_FALSE(pool.TryAdd("a", second));
    Vexo::Services::Blueprint found;
    EXPECT_TRUE(pool.TryGet("a", found));
    EXPECT_EQ(found, first);
    // A failed lookup also clears the output. It held the first blueprint until now, so a caller
    // that ignores the returned false gets null and not a stale object.
    EXPECT_FALSE(pool.TryGet("b", found));
    EXPECT_EQ(found, nullptr);
    pool.UnloadAll();
    EXPECT_EQ(pool.Count(), 0u);
}

TEST_F(AssetServicesTest, APetSkinIsInstantiatedUnderItsParent) {
    auto& parent = engine::scene::SceneObject::Create("Parent");
    // Passing the parent's transform makes the new pet a child of that object, so it belongs to
    // the scene hierarchy from the start.
    const auto pet =
        assets.PetSkinAssetService().InstantiateSkin(Sprocklet::Upgrade::PetType::Dove, &parent.GetTransform());
    ASSERT_TRUE(pet);
    EXPECT_EQ(pet->Parent(), &parent);
    // Owl yields an empty result instead of an exception, so callers have to check what they get
    // before using it.
    EXPECT_FALSE(
        assets.PetSkinAssetService().InstantiateSkin(Sprocklet::Upgrade::PetType::Owl, &parent.GetTransform()));
}

}  // namespace
}  // namespace DataTest
