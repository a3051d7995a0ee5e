// Camera, sprite, material and UI shortcuts in a screen world: end values reached, the component
// (or material) as target, alpha and colour tweens that share a colour, and tweens that die with
// their component or material (run under ASan to catch a write to a freed one).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "tests/support/ScreenWorld.h"

namespace engine::tween {
namespace {

// Runs the shortcuts on real components and compares the state they leave behind. Shortcuts()
// returns a table whose rows start a tween on a Stage, name the address it is registered under and
// check the final value; two tests run that table, one letting the tweens finish and one killing
// them part-way. The remaining tests look at tweens that overlap on one colour, at an ease's
// mid-point, and at owners or materials that vanish while a tween runs. Time moves only through
// Stage::Step, in frames of 0.025 s, so 20 frames make 0.5 s.
constexpr float kEps = 1e-4f;

void ExpectColor(const Color& a, const Color& b) {
    EXPECT_NEAR(a.r, b.r, kEps);
    EXPECT_NEAR(a.g, b.g, kEps);
    EXPECT_NEAR(a.b, b.b, kEps);
    EXPECT_NEAR(a.a, b.a, kEps);
}

// One object of each kind the shortcuts reach.
struct Stage {
    // Members are built in declaration order, so the world has to stay first: the Create calls
    // below are given no world and run after this one is up. Likewise each object must precede the
    // components added to it.
    render::testing::ScreenWorld world;
    scene::SceneObject& cameraObject = scene::SceneObject::Create("Camera");
    render::Camera& camera = cameraObject.AddComponent<render::Camera>();
    render::SpriteRenderer& sprite = scene::SceneObject::Create("Sprite").AddComponent<render::SpriteRenderer>();
    // The stage holds the only lasting reference to the material; the lifetime test relies on that
    // when it resets this pointer and expects the material to be gone.
    std::shared_ptr<render::Material> material = std::make_shared<render::Material>("Tank");
    scene::SceneObject& uiObject = scene::SceneObject::Create("Panel");
    // The rect, group and image sit on one object but are separate targets, so a tween on one is
    // not counted under another.
    ui::RectTransform& rect = uiObject.UseTransform<ui::RectTransform>();
    ui::CanvasGroup& group = uiObject.AddComponent<ui::CanvasGroup>();
    ui::Image& image = uiObject.AddComponent<ui::Image>();
    ui::RawImage& raw = scene::SceneObject::Create("Raw").AddComponent<ui::RawImage>();
    ui::Label& label = scene::SceneObject::Create("Label").AddComponent<ui::Label>();
    ui::RichLabel& rich = scene::SceneObject::Create("Rich").AddComponent<ui::RichLabel>();

    Stage() {
        // Known starting values that later checks build on: the camera size must have dropped
        // below 20, and the mask offset passes 0.6 half-way from 0.2 to 1.
        camera.SetOrthographicSize(20.f);
        material->SetFloat("_Mask_Offset", 0.2f);
    }
    void Step(int frames) { world.World().Step(frames, 0.025f); }
};

// The functions receive the stage as an argument and capture nothing, so one table can serve any
// number of fresh stages.
struct ShortcutCase {
    std::string name;
    std::function<Tween(Stage&)> start;  // a 0.5 s tween
    // The address that IsTweening and Kill look up. It must be the component or material itself,
    // not the object that carries it.
    std::function<const void*(Stage&)> target;
    // Also used after a completing kill, so it may check only the final state, not how long it
    // took to get there.
    std::function<void(Stage&)> expectEnd;
};

// Each channel differs from the white, opaque colour the fades start from, alpha included, so a
// colour tween that skipped a channel would fail.
const Color kTint(0.25f, 0.5f, 0.75f, 0.5f);

std::vector<ShortcutCase> Shortcuts() {
    // Material rows pass an owner of their own, here the camera object's, because a material is
    // not a component; the target is still the material. Moving the camera changes its object's
    // transform, yet the tween is filed under the camera.
    return {
        {"OrthoSize", [](Stage& s) { return OrthoSize(s.camera, 10.f, 0.5f); },
         [](Stage& s) -> const void* { return &s.camera; },
         [](Stage& s) { EXPECT_NEAR(s.camera.OrthographicSize(), 10.f, kEps); }},
        {"CameraMove", [](Stage& s) { return Move(s.camera, Vector3(1, 2, -10), 0.5f); },
         [](Stage& s) -> const void* { return &s.camera; },
         [](Stage& s) { EXPECT_NEAR(s.cameraObject.GetTransform().Position().z, -10.f, kEps); }},
        {"SpriteFade", [](Stage& s) { return Fade(s.sprite, 0.f, 0.5f); },
         [](Stage& s) -> const void* { return &s.sprite; },
         [](Stage& s) { ExpectColor(s.sprite.GetColor(), Color(1, 1, 1, 0)); }},
        {"SpriteColor", [](Stage& s) { return ColorTo(s.sprite, kTint, 0.5f); },
         [](Stage& s) -> const void* { return &s.sprite; }, [](Stage& s) { ExpectColor(s.sprite.GetColor(), kTint); }},
        {"MaterialFloat",
         [](Stage& s) { return Float(s.cameraObject.GetOwner(), s.material, "_Mask_Offset", 1.f, 0.5f); },
         [](Stage& s) -> const void* { return s.material.get(); },
         [](Stage& s) { EXPECT_NEAR(s.material->GetFloat("_Mask_Offset"), 1.f, kEps); }},
        {"MaterialColor", [](Stage& s) { return ColorTo(s.cameraObject.GetOwner(), s.material, kTint, 0.5f); },
         [](Stage& s) -> const void* { return s.material.get(); },
         [](Stage& s) { ExpectColor(s.material->GetMainColor(), kTint); }},
        {"MaterialFade", [](Stage& s) { return Fade(s.cameraObject.GetOwner(), s.material, 0.f, 0.5f); },
         [](Stage& s) -> const void* { return s.material.get(); },
         [](Stage& s) { EXPECT_NEAR(s.material->GetMainColor().a, 0.f, kEps); }},
        {"GroupFade", [](Stage& s) { return Fade(s.group, 0.f, 0.5f); },
         [](Stage& s) -> const void* { return &s.group; }, [](Stage& s) { EXPECT_NEAR(s.group.Alpha(), 0.f, kEps); }},
        {"ImageFade", [](Stage& s) { return Fade(s.image, 0.f, 0.5f); },
         [](Stage& s) -> const void* { return &s.image; },
         [](Stage& s) { ExpectColor(s.image.GetColor(), Color(1, 1, 1, 0)); }},
        {"ImageColor", [](Stage& s) { return ColorTo(s.image, kTint, 0.5f); },
         [](Stage& s) -> const void* { return &s.image; }, [](Stage& s) { ExpectColor(s.image.GetColor(), kTint); }},
        {"RawImageFade", [](Stage& s) { return Fade(s.raw, 0.f, 0.5f); },
         [](Stage& s) -> const void* { return &s.raw; }, [](Stage& s) { EXPECT_NEAR(s.raw.Alpha(), 0.f, kEps); }},
        {"LabelFade", [](Stage& s) { return Fade(s.label, 0.f, 0.5f); },
         [](Stage& s) -> const void* { return &s.label; }, [](Stage& s) { EXPECT_NEAR(s.label.Alpha(), 0.f, kEps); }},
        {"RichLabelFade", [](Stage& s) { return Fade(s.rich, 0.f, 0.5f); },
         [](Stage& s) -> const void* { return &s.rich; }, [](Stage& s) { EXPECT_NEAR(s.rich.Alpha(), 0.f, kEps); }},
        {"AnchorMove", [](Stage& s) { return AnchorMove(s.rect, Vector2(30, -40), 0.5f); },
         [](Stage& s) -> const void* { return &s.rect; },
         [](Stage& s) {
             EXPECT_NEAR(s.rect.AnchoredPosition().x, 30.f, kEps);
             EXPECT_NEAR(s.rect.AnchoredPosition().y, -40.f, kEps);
         }},
        {"AnchorMoveY",
         [](Stage& s) {
             // A non-zero x set before the start, so that a tween which overwrote the other axis
             // would show up.
             s.rect.SetAnchoredPosition(Vector2(7, 0));
             return AnchorMoveY(s.rect, 25.f, 0.5f);
         },
         [](Stage& s) -> const void* { return &s.rect; },
         [](Stage& s) {
             EXPECT_NEAR(s.rect.AnchoredPosition().x, 7.f, kEps);  // the other axis stays
             EXPECT_NEAR(s.rect.AnchoredPosition().y, 25.f, kEps);
             EXPECT_NEAR(s.rect.LocalPosition().y, 25.f, kEps);  // centred anchors: the pose follows
         }},
    };
}

TEST(RenderUiTweens, EachShortcutReachesItsEndAndStopsOnTime) {
    for (const auto& c : Shortcuts()) {
        SCOPED_TRACE(c.name);
        // A new stage for each row keeps a value or tween left by one shortcut from reaching the
        // next.
        Stage s;
        // The returned handle is dropped on purpose: the tween keeps running without it.
        c.start(s);
        EXPECT_TRUE(IsTweening(c.target(s)));
        // The tween needs 20 frames; the extra one absorbs rounding in the summed frame times.
        s.Step(21);  // 0.525 s
        c.expectEnd(s);
        EXPECT_FALSE(IsTweening(c.target(s)));
    }
}

TEST(RenderUiTweens, KillByTargetCompletesOrStops) {
    for (const auto& c : Shortcuts()) {
        SCOPED_TRACE(c.name);
        {
            Stage s;
            bool completed = false;
            c.start(s).OnComplete([&] { completed = true; });
            // 8 frames are 0.2 s, so the tween is well under way but far from its end.
            s.Step(8);
            // The count of 1 also shows that the shortcut made a single tween for this target.
            // Passing true jumps it to the end value and fires OnComplete.
            EXPECT_EQ(Kill(c.target(s), true), 1);
            EXPECT_TRUE(completed);
            c.expectEnd(s);
        }
        // The block above has closed, so the first stage and its world are destroyed before this
        // one is built.
        Stage s;
        Tween t = c.start(s);
        s.Step(8);
        // Without the flag the tween just stops, so the end value is not checked here, only that
        // the handle has gone inactive.
        EXPECT_EQ(Kill(c.target(s)), 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST(RenderUiTweens, FadeAndColourShareOneColour) {
    Stage s;
    ColorTo(s.image, Color(1, 0, 0, 1), 0.5f).SetEase(Ease::Linear);
    // Made second, and the check below needs it to write second: in frame 10 the colour tween puts
    // alpha back to 1 and the fade then sets 0, keeping the red, green and blue just written.
    Fade(s.image, 0.f, 0.25f).SetEase(Ease::Linear);
    s.Step(10);  // 0.25 s: the fade is done, the colour half-way
    ExpectColor(s.image.GetColor(), Color(1, 0.5f, 0.5f, 0.f));
    s.Step(11);
    // The colour tween captured alpha 1 at its start and ends there: the last writer wins.
    ExpectColor(s.image.GetColor(), Color(1, 0, 0, 1));
}

TEST(RenderUiTweens, MaterialFloatFollowsItsEase) {
    Stage s;
    Float(Owner::Global(), s.material, "_Mask_Offset", 1.f, 0.5f).SetEase(Ease::InOutSine);
    s.Step(10);
    // 0.2 + (1 - 0.2) * 0.5 = 0.6.
    EXPECT_NEAR(s.material->GetFloat("_Mask_Offset"), 0.6f, kEps);  // in-out sine is 0.5 half-way
}

TEST(RenderUiTweens, TweensDieWithTheirComponentOrMaterial) {
    Stage s;
    bool killed = false;
    Fade(s.group, 0.f, 0.5f).OnKill([&] { killed = true; });
    OrthoSize(s.camera, 5.f, 0.5f);
    Fade(s.label, 0.f, 0.5f);
    // The global owner outlives the test's objects, so only the loss of the material is being
    // tried here, not the loss of an owner.
    Tween material = Float(Owner::Global(), s.material, "_Mask_Offset", 1.f, 0.5f);
    s.Step(4);
    // Taken after 0.1 s and compared with 20 below, to prove the camera tween was already moving
    // before the camera was disabled.
    const float size = s.camera.OrthographicSize();

    scene::DestroyImmediate(&s.group);          // the component goes, its object stays
    scene::Destroy(&s.label.GetSceneObject());  // swept at the end of this frame
    s.camera.SetEnabled(false);                 // disabling stops nothing
    std::weak_ptr<render::Material> weak = s.material;
    s.material.reset();
    // Expires although a tween is still running on it, so the tween holds no owning reference to
    // the material.
    EXPECT_TRUE(weak.expired());
    // 34 frames in total, 0.85 s, which is past the end of each 0.5 s tween.
    s.Step(30);

    EXPECT_FALSE(killed);  // a dead owner drops the tween without callbacks
    EXPECT_NEAR(s.camera.OrthographicSize(), 5.f, kEps);
    EXPECT_LT(size, 20.f);
    EXPECT_FALSE(material.IsActive());  // ran out, writing to nothing
}

}  // namespace
}  // namespace engine::tween
