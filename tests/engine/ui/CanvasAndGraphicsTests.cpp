/*
 * Checks scaling to the screen, canvas sorting, group flags, dirty marking and rich text. Apart
 * from the last, the tests open a UiWorld, build objects with MakeRoot and MakeChild, and read
 * results straight back through getters. Only the canvas test steps a frame, since a screen change
 * waits for one. The last test calls RichText directly and needs no world.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/RichText.h"

namespace engine::ui {
namespace {

using testing::MakeChild;
using testing::MakeRoot;

struct ScalerCase {
    CanvasScaler::ScreenMatchMode mode;
    float match;
    int width, height;
    float expected;
};

class Scaler : public ::testing::TestWithParam<ScalerCase> {};

TEST_P(Scaler, FactorFromScreenAndReference) {
    const ScalerCase c = GetParam();
    testing::UiWorld world(c.width, c.height);
    auto& rt = MakeRoot("Canvas");
    auto& scaler = rt.GetSceneObject().AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1080.f, 1920.f});
    scaler.SetMatchMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    auto& canvas = rt.GetSceneObject().AddComponent<Canvas>();
    // No frame is stepped, so the factor must already be right here.
    EXPECT_NEAR(canvas.ScaleFactor(), c.expected, 1e-4f);
    // The rect is in canvas units, so units times factor give back the screen width: in the third
    // row 2160 / 1.4142 is about 1527 units.
    EXPECT_NEAR(rt.GetRect().width * c.expected, static_cast<float>(c.width), 1e-2f);
}

// Against 1080 x 1920, a 2160 x 1920 screen has a width ratio of 2 and a height ratio of 1. Match
// 0.5 gives their geometric mean, the square root of 2, not the average 1.5; Expand takes the
// smaller ratio, Shrink the larger. Match 0 reads the width alone (540 / 1080), match 1 the height
// alone (3840 / 1920).
INSTANTIATE_TEST_SUITE_P(
    Modes, Scaler,
    ::testing::Values(ScalerCase{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.f, 540, 960, 0.5f},
                      ScalerCase{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.f, 1080, 3840, 2.f},
                      ScalerCase{CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 2160, 1920, 1.41421356f},
                      ScalerCase{CanvasScaler::ScreenMatchMode::Expand, 0.f, 2160, 1920, 1.f},
                      ScalerCase{CanvasScaler::ScreenMatchMode::Shrink, 0.f, 2160, 1920, 2.f}));

TEST(Canvas, RootFitsTheScreenEveryFrameAndNestedCanvasesSort) {
    testing::UiWorld world(1080, 1920);
    auto& rt = MakeRoot("Canvas");
    auto& canvas = rt.GetSceneObject().AddComponent<Canvas>();
    canvas.SetSortingOrder(3);
    EXPECT_EQ(rt.GetRect().Size(), Vector2(1080.f, 1920.f));
    EXPECT_EQ(rt.Position(), Vector3(540.f, 960.f, 0.f));
    auto& nestedRt = MakeChild(rt, "Popup");
    auto& nested = nestedRt.GetSceneObject().AddComponent<Canvas>();
    nested.SetSortingOrder(10);
    EXPECT_FALSE(nested.IsRootCanvas());
    EXPECT_EQ(&nested.RootCanvas(), &canvas);
    // A nested canvas sorts with its root's 3; its own 10 counts only once override sorting is on.
    EXPECT_EQ(nested.EffectiveSortingOrder(), 3);
    nested.SetOverrideSorting(true);
    EXPECT_EQ(nested.EffectiveSortingOrder(), 10);

    // Two canvases exist, yet one step must give a count of 1: the event is raised per frame, not
    // per canvas.
    int willRender = 0;
    Canvas::WillRenderCanvases().Add(Owner::Global(), [&] { ++willRender; });
    world.SetScreen(1920, 1080);  // a rotation: applied at the end of the next frame
    world.World().Step();
    EXPECT_EQ(rt.GetRect().Size(), Vector2(1920.f, 1080.f));
    EXPECT_EQ(willRender, 1);
}

TEST(CanvasGroup, NestedGroupsCombineUpToOneThatIgnoresParents) {
    testing::UiWorld world;
    auto& root = MakeRoot("Screen");
    auto& outer = root.GetSceneObject().AddComponent<CanvasGroup>();
    auto& panel = MakeChild(root, "Panel");
    auto& inner = panel.GetSceneObject().AddComponent<CanvasGroup>();
    auto& image = MakeChild(panel, "Image").GetSceneObject().AddComponent<Image>();
    outer.SetAlpha(0.5f);
    inner.SetAlpha(2.f);  // clamped
    EXPECT_EQ(inner.Alpha(), 1.f);
    image.SetAlpha(0.5f);
    // Image 0.5 x inner 1 x outer 0.5.
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.25f);
    outer.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::BlocksRaycasts(image.GetSceneObject()));
    // This cuts the outer group out of both results: its raycast flag no longer counts, and alpha
    // is 0.5 x 1.
    inner.SetIgnoreParentGroups(true);
    EXPECT_TRUE(CanvasGroup::BlocksRaycasts(image.GetSceneObject()));
    EXPECT_FLOAT_EQ(image.EffectiveAlpha(), 0.5f);
    inner.SetInteractable(false);
    EXPECT_FALSE(CanvasGroup::IsInteractable(image.GetSceneObject()));
    inner.SetEnabled(false);
    EXPECT_TRUE(CanvasGroup::IsInteractable(root.GetSceneObject()));
}

TEST(Image, FillAmountClampsAndChangesMarkDirty) {
    testing::UiWorld world;
    auto& image = MakeRoot("Image").GetSceneObject().AddComponent<Image>();
    image.ClearDirty();
    // 1.5 clamps to 1, which the fill already is, so the flags cleared above must stay clear.
    image.SetFillAmount(1.5f);
    EXPECT_EQ(image.FillAmount(), 1.f);
    EXPECT_FALSE(image.IsVerticesDirty());  // unchanged
    image.SetFillAmount(-0.2f);
    EXPECT_EQ(image.FillAmount(), 0.f);
    EXPECT_TRUE(image.IsVerticesDirty());
    EXPECT_TRUE(image.RaycastTarget());
    auto sprite = render::Sprite::Create(std::make_shared<render::Texture2D>(64, 32));
    image.SetSprite(sprite);
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform()->GetRect().Size(), Vector2(64.f, 32.f));
}

TEST(Labels, HoldTextSizesAndAutoSizeLimits) {
    testing::UiWorld world;
    auto& label = MakeRoot("Label").GetSceneObject().AddComponent<Label>();
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMaxSize(80);
    label.SetFontSize(-3);
    EXPECT_EQ(label.FontSize(), 0);
    EXPECT_EQ(label.ResizeTextMaxSize(), 80);
    label.SetHorizontalOverflow(HorizontalWrapMode::Overflow);
    label.SetAlignment(TextAnchor::MiddleCenter);

    auto& rich = MakeRoot("Rich").GetSceneObject().AddComponent<RichLabel>();
    rich.SetText("<color=#ff0000>+50</color> <size=40><b>coins</b></size><br>a < b");
    // The br tag becomes a line break, and the lone less-than sign stays because it opens no tag.
    EXPECT_EQ(rich.ParsedText(), "+50 coins\na < b");
    rich.SetRichTextEnabled(false);
    EXPECT_EQ(rich.ParsedText(), rich.Text());
    rich.SetEnableAutoSizing(true);
    rich.SetFontSizeMax(65.f);
    EXPECT_EQ(rich.FontSizeMax(), 65.f);
    rich.SetAlpha(0.25f);
    EXPECT_EQ(rich.GetColor().a, 0.25f);
}

TEST(RichText, StripsKnownTagsAndParsesColours) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Upper-case tag names match too. Unknown tags and a tag that is never closed by a bracket
    // count as text and stay whole.
    for (const Case c : {Case{"plain", "plain"}, Case{"<B>bold</B>", "bold"}, Case{"<alpha=#80>x", "x"},
                         Case{"<unknown>kept</unknown>", "<unknown>kept</unknown>"}, Case{"open <color", "open <color"},
                         Case{"<size=120%>big</size>", "big"}})
        EXPECT_EQ(RichText::Strip(c.in), c.out) << c.in;
    // The fourth byte is alpha (hex 80 is 128), the short form doubles each digit, and quotes are
    // dropped. A wrong digit count or a non-hex digit gives an empty optional, not a default
    // colour.
    EXPECT_EQ(RichText::ParseColor("#ff000080"), Color(Color32(255, 0, 0, 128)));
    EXPECT_EQ(RichText::ParseColor("#0f0"), Color::Green());
    EXPECT_EQ(RichText::ParseColor("\"#0000ff\""), Color::Blue());
    EXPECT_EQ(RichText::ParseColor("white"), Color::White());
    EXPECT_FALSE(RichText::ParseColor("#12345").has_value());
    EXPECT_FALSE(RichText::ParseColor("#gg0000").has_value());
}

}  // namespace
}  // namespace engine::ui
