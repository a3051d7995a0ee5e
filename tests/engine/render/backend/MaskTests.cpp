// UI clipping in the drawing backend: a paged scroll's viewport (rect mask) shows only its own page,
// an image mask shows its children only inside its sprite's shape, nested masks narrow each other.
#include "BackendTestSupport.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/widgets/ScrollRect.h"

namespace engine::render::backend {
namespace {

// Draws small UI scenes and camera views off screen and checks single pixels of the result; one
// scene is also held against a stored image. Box places a rect, Fill gives it a coloured image,
// and MaskScene joins them into the scrolled viewport and the disc mask that two of the tests
// share. Those tests build a ScreenWorld, then the scene, then the backend, and read pixels only
// after DrawFrame. The last test uses no mask: it sends a second camera into a render texture and
// reads that back.
const Color kRed(1, 0, 0, 1), kGreen(0, 1, 0, 1), kBlue(0, 0, 1, 1), kWhite(1, 1, 1, 1);

// Both anchors sit on one point, so the rect doesn't stretch with its parent: size is its full
// width and height, and position is the offset of its pivot from that point.
ui::RectTransform& Box(ui::RectTransform& parent, const std::string& name, const Vector2& anchor, const Vector2& pivot,
                       const Vector2& position, const Vector2& size) {
    auto& rt = MakeUi(&parent, name);
    rt.SetAnchorMin(anchor);
    rt.SetAnchorMax(anchor);
    rt.SetPivot(pivot);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return rt;
}

ui::Image& Fill(ui::RectTransform& rt, const Color& c) {
    auto& image = rt.GetSceneObject().AddComponent<ui::Image>();
    image.SetColor(c);
    return image;
}

// A white disc on transparent texels.
std::shared_ptr<Sprite> Disc(int size) {
    auto t = std::make_shared<Texture2D>(size, size);
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            // Texels are tested at their centres. For size 32 the radius is 16, so texel (2, 2)
            // has dx = dy = -13.5, and 364.5 > 256 leaves it clear. Clear texels stay white, so
            // alpha alone carries the shape.
            t->SetPixel(x, y, dx * dx + dy * dy <= r * r ? kWhite : Color(1, 1, 1, 0));
        }
    t->SetFilter(FilterMode::Point);
    t->Apply();
    return Sprite::Create(t);
}

// A 100x60 viewport (pixels 30..130 across, 50..110 down) scrolled so page 1 of three 100-pixel
// pages starts 20 pixels left of it, and an 80x80 disc mask (centre 80, 170) over a red box that
// covers its left half and reaches 30 pixels beyond it.
struct MaskScene {
    ui::RectTransform* viewport = nullptr;
    ui::Mask* mask = nullptr;
    ui::Image* room = nullptr;

    MaskScene() {
        MakeCamera(Color(0, 0, 0, 1));
        auto& root = *MakeOverlay().GetSceneObject().GetComponent<ui::RectTransform>();
        // UI positions count upwards and pixels downwards: with the frame's centre at (80, 120), y
        // = 40 puts the viewport's centre on pixel row 80.
        viewport = &Box(root, "Viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {100, 60});
        Fill(*viewport, Color(0.2f, 0.2f, 0.2f, 1));
        viewport->GetSceneObject().AddComponent<ui::RectMask2D>();
        auto& content = Box(*viewport, "Content", {0, 0.5f}, {0, 0.5f}, {0, 0}, {300, 60});
        const Color pages[] = {kRed, kGreen, kBlue};
        for (int i = 0; i < 3; ++i)
            Fill(Box(content, "Page" + std::to_string(i), {0, 0.5f}, {0, 0.5f}, {100.f * i, 0}, {100, 60}), pages[i]);
        auto& scroll = viewport->GetSceneObject().AddComponent<ui::ScrollRect>();
        scroll.SetContent(&content);
        scroll.SetViewport(viewport);
        scroll.SetVertical(false);
        scroll.SetMovementType(ui::ScrollRect::MovementType::Unrestricted);
        // Moves the content's left edge to pixel 30 - 120 = -90. Page 1 then covers 10..110 and
        // page 2 covers 110..210, so the viewport shows 80 pixels of green and 20 of blue.
        content.SetAnchoredPosition({-120, 0});

        auto& window = Box(root, "Window", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {80, 80});
        Fill(window, kWhite).SetSprite(Disc(32));
        mask = &window.GetSceneObject().AddComponent<ui::Mask>();
        // Pixels 10..80 across and 110..230 down, against 40..120 and 130..210 for the window: the
        // room overshoots the mask on three sides and leaves its right half bare.
        room = &Fill(Box(window, "Room", {0, 0.5f}, {0, 0.5f}, {-30, 0}, {70, 120}), kRed);
    }
};

TEST(RenderBackendMasks, AClippedScrollAndAMaskedImageMatchTheirGoldenImage) {
    testing::ScreenWorld world(kW, kH);
    MaskScene scene;
    auto backend = Offscreen();
    ASSERT_TRUE(backend);
    backend->DrawFrame();
    const RgbaImage f = backend->ReadPixels();
    struct Probe {
        int x, y;
        Color32 want;
        const char* what;
    } probes[] = {
        {70, 80, Color32(0, 255, 0, 255), "the current page"},
        {120, 80, Color32(0, 0, 255, 255), "the next page's edge inside the viewport"},
        {140, 80, Color32(0, 0, 0, 255), "the next page beyond the viewport is clipped"},
        {20, 80, Color32(0, 0, 0, 255), "the previous page is clipped"},
        {70, 45, Color32(0, 0, 0, 255), "above the viewport"},
        {60, 170, Color32(255, 0, 0, 255), "the room inside the disc"},
        {100, 170, Color32(255, 255, 255, 255), "the disc itself where the room is not"},
        {30, 170, Color32(0, 0, 0, 255), "the room outside the mask's rectangle"},
        {45, 135, Color32(0, 0, 0, 255), "the room in the rectangle's corner, outside the disc"},
    };
    for (const Probe& p : probes) ExpectColor(f.At(p.x, p.y), p.want, 2, p.what);
    CompareWithGolden(f, "masks");
}

TEST(RenderBackendMasks, AHiddenMaskGraphicStillClipsAndNestedMasksNarrowEachOther) {
    testing::ScreenWorld world(kW, kH);
    MaskScene scene;
    scene.mask->SetShowMaskGraphic(false);
    // Half alpha over black gives 127.5, hence the 128 expected below. A disc that was still
    // painted would add 128 to green and blue as well.
    scene.room->SetColor(Color(1, 0, 0, 0.5f));
    // A disc mask inside the viewport, over its left edge: its room shows only where both allow.
    auto& inner = Box(*scene.viewport, "Porthole", {0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60});
    // The pivot is the rect's middle and sits on the viewport's left edge, so the disc has its
    // centre at pixel (30, 80) and radius 30.
    inner.GetSceneObject().AddComponent<ui::Image>().SetSprite(Disc(32));
    inner.GetSceneObject().AddComponent<ui::Mask>();
    Fill(Box(inner, "Sea", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}), kBlue);
    auto backend = Offscreen();
    ASSERT_TRUE(backend);
    backend->DrawFrame();
    const RgbaImage f = backend->ReadPixels();
    ExpectColor(f.At(100, 170), Color32(0, 0, 0, 255), 2, "the hidden disc draws nothing");
    ExpectColor(f.At(60, 170), Color32(128, 0, 0, 255), 2, "but its half-clear room still shows inside it");
    ExpectColor(f.At(45, 135), Color32(0, 0, 0, 255), 2, "and not outside it");
    // (40, 80) and (22, 80) both lie well within the disc; only the viewport's edge at 30
    // separates them. (50, 56) is about 31 pixels from the disc's centre, just outside it.
    ExpectColor(f.At(40, 80), Color32(0, 0, 255, 255), 2, "the porthole's sea inside the viewport");
    ExpectColor(f.At(22, 80), Color32(0, 0, 0, 255), 2, "the porthole's sea beyond the viewport");
    ExpectColor(f.At(50, 56), Color32(0, 255, 0, 255), 2, "the page around the porthole's disc");
}

TEST(RenderBackendMasks, ACameraTargetHoldsWhatTheCameraSees) {
    testing::ScreenWorld world(kW, kH);
    MakeCamera(Color(0, 0, 0, 1));
    Camera& outcome = MakeCamera(Color(1, 0, 0, 1), -5.f);
    outcome.GetTransform().SetPosition({100, 0, -10});  // its own room, away from the main camera's
    auto target = std::make_shared<RenderTexture>(40, 40);
    target->Create();
    outcome.SetTargetTexture(target);
    // A green square over the left half of what the target camera sees (orthographic size 5: 10 units).
    MakeSprite(Solid(kGreen), {97.5f, 0, 0}, 250.f);
    auto backend = Offscreen();
    ASSERT_TRUE(backend);
    backend->DrawFrame();
    const RgbaImage t = backend->ReadTexture(*target);
    ASSERT_EQ(t.width, 40);
    ASSERT_EQ(t.height, 40);
    // Ten units on 40 pixels make 4 pixels a unit, with x = 95 at the left edge. Pixel 10 is near
    // x = 97.6, on the square; pixel 30 is near 102.6, past its end at 100.
    ExpectColor(t.At(10, 20), Color32(0, 255, 0, 255), 1, "the room's sprite");
    ExpectColor(t.At(30, 20), Color32(255, 0, 0, 255), 1, "the camera's background");
    ExpectColor(backend->ReadPixels().At(kW / 2, kH / 2), Color32(0, 0, 0, 255), 1, "the main camera sees nothing");
    EXPECT_TRUE(backend->ReadTexture(*std::make_shared<RenderTexture>(8, 8)).Empty()) << "never drawn";
}

}  // namespace
}  // namespace engine::render::backend
