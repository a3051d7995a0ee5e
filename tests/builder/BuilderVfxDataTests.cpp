// The builder's effect table: templates by shape and effect type, and instances under an anchor.
#include "BuilderFixture.h"
#include "builder/Data/BuilderVfxData.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace buildertest {
namespace {

using BuilderVfxDataTest = BuilderWorld;

TEST_F(BuilderVfxDataTest, TemplatesByShapeAndTypeAndTheirInstances) {
    WriteFile("Fx/Spot.json", R"({"name": "Spot"})");
    WriteFile("Fx/Burst.json", R"({"name": "Burst"})");
    // The table is nested pairs: a shape, then its effect types, each with a template asset.
    // "Burst" serves both "round" with Get and "square" with Switch, so a template may be shared
    // between shapes.
    WriteFile("BuilderVfxData.json", R"({"type": "Modules.UiKit.Builder.BuilderVfxData", "fields": {"vfx": [
        ["round", [["Spot", {"asset": "Fx/Spot"}], ["Get", {"asset": "Fx/Burst"}]]],
        ["square", [["Switch", {"asset": "Fx/Burst"}]]]]}})");
    engine::testing::World world;
    const auto data = BuilderVfxData::Instance();
    EXPECT_EQ(data->VfxKeys(), (std::vector<std::string>{"round", "square"})) << LogText();
    ASSERT_NE(data->Get("round", ItemGroupVfxType::Spot), nullptr);
    EXPECT_EQ(data->Get("round", ItemGroupVfxType::Spot)->Name(), "Spot");
    // "round" exists but has no Switch entry, while "oval" does not exist at all; both lookups
    // give null and do not throw.
    EXPECT_EQ(data->Get("round", ItemGroupVfxType::Switch), nullptr);
    EXPECT_EQ(data->Get("oval", ItemGroupVfxType::Spot), nullptr);
    EXPECT_EQ(ItemGroupVfxAnchor::AllFxList(), data->VfxKeys());

    auto& spot = engine::scene::SceneObject::Create("item");
    // The anchor carries both the parent for the instance and the shape used for the lookup, so
    // the caller adds only the effect type.
    ItemGroupVfxAnchor anchor;
    anchor.anchor = engine::Ref<engine::scene::Transform>(spot.GetTransform());
    anchor.shape = "square";
    engine::scene::SceneObject* burst = data->GetInstantiated(anchor, ItemGroupVfxType::Switch);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->GetTransform().Parent(), &spot.GetTransform());
    // "square" has only Switch, so there is no template to copy and the result is null, even
    // though the anchor is valid.
    EXPECT_EQ(data->GetInstantiated(anchor, ItemGroupVfxType::Spot), nullptr);
}

}  // namespace
}  // namespace buildertest
