// Clips driving the engine's own components: a canvas group's alpha and an image's colour faded
// by an animator on the virtual clock, and renderers taking sprite colours and material values
// (through their property block, leaving the shared material alone).
#include <gtest/gtest.h>

#include "AnimTestTypes.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace animtest {
namespace {

// Builds a controller whose only state plays the clip and puts the animator on the given object,
// which is where the clip's curve paths start. Nobody starts the state explicitly: the world steps
// that follow play it from time 0.
Animator& Play(SceneObject& o, std::shared_ptr<AnimationClip> clip) {
    auto controller = std::make_shared<RuntimeAnimatorController>();
    AnimatorState s;
    s.name = "Only";
    s.clip = std::move(clip);
    // The list holds a copy of the state, so it has to be filled in completely before this line.
    controller->states = {s};
    auto& animator = o.AddComponent<Animator>();
    animator.SetController(controller);
    return animator;
}

TEST(AnimatedProperties, AClipFadesARealCanvasGroupAndImage) {
    AnimWorld w;
    auto clip = MakeClip("Hide", 1.f);
    clip->SetCurve("", "alpha", Line(0, 1, 1, 0));
    clip->SetCurve("Icon", "color.a", Line(0, 0, 1, 1));
    // Red is held at 0.5 although the image starts at 1, so a match proves the curve was written.
    // Green has no curve and must stay at 1.
    clip->SetCurve("Icon", "color.r", Line(0, 0.5f, 1, 0.5f));
    auto& panel = SceneObject::Create("Panel");
    auto& group = panel.AddComponent<ui::CanvasGroup>();
    auto& icon = panel.CreateChild("Icon");
    icon.UseTransform<ui::RectTransform>();
    auto& image = icon.AddComponent<ui::Image>();
    image.SetColor(Color(1, 1, 1, 0.25f));
    // Setting the colour above may mark the image dirty. Clearing that here means the later dirty
    // check can only pass because of the animation.
    image.ClearDirty();
    Play(panel, clip);

    // 32 steps of 1/64 s make 0.5 s, the middle of the clip. 1/64 is exact in binary, so the steps
    // add up without rounding error.
    w.world.Step(32, 1.f / 64.f);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(image.GetColor().a, 0.5f, 1e-3f);
    EXPECT_NEAR(image.GetColor().r, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(image.GetColor().g, 1.f) << "unkeyed channels keep their value";
    // Both factors are halfway through their fades: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(image.EffectiveAlpha(), 0.25f, 1e-3f) << "the group's alpha times the image's";
    EXPECT_TRUE(image.IsVerticesDirty()) << "the rebuild sees the animated colour";

    // The total is now 72 steps, or 1.125 s, past the end of the 1 s clip. The last values must
    // hold exactly, hence the tighter comparisons.
    w.world.Step(40, 1.f / 64.f);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.f);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.f);
    EXPECT_EQ(w.log->Count(LogLevel::Warning), 0u) << LogText(w.log);
}

TEST(AnimatedProperties, RenderersTakeSpriteColoursAndMaterialValuesThroughTheirBlock) {
    AnimWorld w;
    auto shared = std::make_shared<render::Material>("Tests/Tint");
    shared->SetColor("_Color", Color(0.1f, 0.2f, 0.3f, 1.f));
    auto clip = MakeClip("Glow", 1.f);
    // The shared material was given only a colour, so this value can exist nowhere but in the
    // renderer's block. The last checks rely on that.
    clip->SetCurve("Pipe", "material._Cutoff", Line(0, 0, 1, 1));
    // The curve holds blue at 1 while the material says 0.3, which tells the two sources apart
    // even though the curve is flat.
    clip->SetCurve("Pipe", "material._Color.b", Line(0, 1, 1, 1));
    clip->SetCurve("Drop", "color.g", Line(0, 1, 1, 0));
    auto& root = SceneObject::Create("Root");
    auto& pipe = root.CreateChild("Pipe").AddComponent<render::MeshRenderer>();
    pipe.SetSharedMaterial(shared);
    // Another view's override in the block stays.
    render::MaterialPropertyBlock block;
    // The block is in place before the animator runs, so animated values have to be merged into
    // it. Replacing the block would lose this entry.
    block.SetFloat("_Wet", 2.f);
    pipe.SetPropertyBlock(block);
    auto& drop = root.CreateChild("Drop").AddComponent<render::SpriteRenderer>();
    Play(root, clip);

    w.world.Step(32, 1.f / 64.f);
    EXPECT_NEAR(pipe.EffectiveFloat(render::PropertyId("_Cutoff")), 0.5f, 1e-3f);
    // Only blue is animated, but a colour is read as a whole: red is still the material's 0.1 and
    // blue is the animated 1.
    const Color tint = pipe.EffectiveColor(render::PropertyId("_Color"));
    EXPECT_FLOAT_EQ(tint.b, 1.f);
    EXPECT_FLOAT_EQ(tint.r, 0.1f) << "the other channels come from the material";
    EXPECT_FLOAT_EQ(pipe.EffectiveFloat(render::PropertyId("_Wet")), 2.f);
    // Other renderers may use the same material object, so a write to it would show on them as
    // well.
    EXPECT_FLOAT_EQ(shared->GetColor("_Color").b, 0.3f) << "the shared material is untouched";
    EXPECT_FALSE(shared->Values().Has(render::ShaderProperty::PropertyToID("_Cutoff")));
    EXPECT_NEAR(drop.GetColor().g, 0.5f, 1e-3f);
    EXPECT_EQ(w.log->Count(LogLevel::Warning), 0u) << LogText(w.log);
}

TEST(AnimatedProperties, EachComponentAnswersOnlyTheNamesItDrives) {
    AnimWorld w;
    auto& o = SceneObject::Create("O");
    auto& image = o.AddComponent<ui::Image>();
    auto& group = o.AddComponent<ui::CanvasGroup>();
    auto& sprite = o.AddComponent<render::SpriteRenderer>();
    auto& mesh = o.AddComponent<render::MeshRenderer>();
    struct Case {
        IAnimatedProperties* component;
        const char* property;
        bool drives;
    };
    // A colour needs a channel out of r, g, b and a: the bare name and channels x and w are
    // refused. A material name needs the exact prefix and a property after it, so nothing after
    // the dot, or a second dot straight away, is refused too.
    const Case cases[] = {
        {&image, "color.a", true},         {&image, "alpha", false},       {&image, "color.x", false},
        {&image, "color", false},          {&group, "alpha", true},        {&group, "color.a", false},
        {&sprite, "color.b", true},        {&sprite, "material._A", true}, {&mesh, "color.r", false},
        {&mesh, "material._Glow.a", true}, {&mesh, "material.", false},    {&mesh, "material._Glow.w", false},
        {&mesh, "materials._A", false},    {&mesh, "material..r", false},
    };
    // The return value tells whether the component took the name. An accepted call also writes the
    // value at once, without a world step, as the group's alpha shows afterwards.
    for (const Case& c : cases) EXPECT_EQ(c.component->SetAnimatedProperty(c.property, 0.5f), c.drives) << c.property;
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
}

}  // namespace
}  // namespace animtest
