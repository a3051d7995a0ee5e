/*
 * Checks how a camera turns points between screen, viewport and world space, then its pixel
 * rectangle, its place in the list of live cameras and the command buffers attached to it. The
 * tests build a ScreenWorld first, with the screen size where the pixel maths depends on it, and
 * then add a Camera to a new scene object. Expected positions are worked out by hand from view
 * size, aspect and depth, and compared through ExpectNear.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace engine::render {
namespace {

// Compares per axis with an absolute tolerance, so callers pass a larger eps where the values are
// pixels rather than world units.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The size is half the view's height in world units; the half width follows from the aspect.
struct OrthoCase {
    int width, height;
    float size;
    Vector3 cameraPos;
};

class OrthoRoundTrip : public ::testing::TestWithParam<OrthoCase> {};

// For 1920 x 1080 at size 5 the half width is 5 * 1920 / 1080 = 8.89, so with the camera at x = 3
// the left edge lies at about -5.89.
TEST_P(OrthoRoundTrip, ScreenToWorldToScreenKeepsThePoint) {
    const OrthoCase c = GetParam();
    testing::ScreenWorld world(c.width, c.height);
    auto& cam = scene::SceneObject::Create("Cam").AddComponent<Camera>();
    cam.SetOrthographic(true);
    cam.SetOrthographicSize(c.size);
    cam.GetTransform().SetPosition(c.cameraPos);

    // The cast comes before the division because 1080 / 1920 in integers would be 0.
    EXPECT_FLOAT_EQ(cam.Aspect(), static_cast<float>(c.width) / c.height);
    // Screen corners map to the view's edges: bottom-left origin, y up.
    const float halfW = c.size * c.width / c.height;
    // The z of a screen point is the distance in front of the camera: depth 10 from a camera at z
    // = -10 lands on z = 0.
    ExpectNear(cam.ScreenToWorldPoint({0.f, 0.f, 10.f}), c.cameraPos + Vector3(-halfW, -c.size, 10.f));
    ExpectNear(cam.ScreenToWorldPoint({float(c.width), float(c.height), 10.f}),
               c.cameraPos + Vector3(halfW, c.size, 10.f));
    // The depths differ between the points, so a conversion that lost or fixed z would fail the
    // round trip.
    for (const Vector3 screen : {Vector3(0.f, 0.f, 5.f), Vector3(c.width * 0.25f, c.height * 0.75f, 12.f),
                                 Vector3(float(c.width), float(c.height) * 0.5f, 1.f)}) {
        const Vector3 worldPoint = cam.ScreenToWorldPoint(screen);
        // The tolerance is in pixels. In the 768 x 1024 case one world unit spans 1024 pixels, so
        // a rounding error of 1e-5 units already shows as 0.01 pixel.
        ExpectNear(cam.WorldToScreenPoint(worldPoint), screen, 2e-2f);
        ExpectNear(cam.ViewportToScreenPoint(cam.ScreenToViewportPoint(screen)), screen);
        // The world tolerance grows with the view, from 5e-4 at size 0.5 to 1.25e-2 at size 12.5.
        ExpectNear(cam.ViewportToWorldPoint(cam.WorldToViewportPoint(worldPoint)), worldPoint, 1e-3f * c.size);
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndAspects, OrthoRoundTrip,
                         ::testing::Values(OrthoCase{1080, 1920, 5.f, {0.f, 0.f, -10.f}},
                                           OrthoCase{1920, 1080, 5.f, {3.f, -2.f, -10.f}},
                                           OrthoCase{1440, 3200, 12.5f, {0.f, 40.f, -50.f}},
                                           OrthoCase{768, 1024, 0.5f, {-1.f, 1.f, 0.f}}));

// The camera keeps its starting pose at the origin looking along +z, and the square screen gives
// equal horizontal and vertical extents.
TEST(Camera, PerspectiveCentreAndDepth) {
    testing::ScreenWorld world(1000, 1000);
    auto& cam = scene::SceneObject::Create("Cam").AddComponent<Camera>();
    cam.SetFieldOfView(90.f);
    // Centre of the screen at depth d is d in front; the top edge is d * tan(45) above.
    ExpectNear(cam.ScreenToWorldPoint({500.f, 500.f, 7.f}), {0.f, 0.f, 7.f});
    ExpectNear(cam.ScreenToWorldPoint({500.f, 1000.f, 4.f}), {0.f, 4.f, 4.f});
    // At depth 4 the half width is 4, so x = 2 is halfway from the centre to the right edge: 500 +
    // 0.5 * 500 = 750.
    ExpectNear(cam.WorldToScreenPoint({2.f, 0.f, 4.f}), {750.f, 500.f, 4.f}, 1e-2f);
    const Ray ray = cam.ScreenPointToRay({500.f, 1000.f, 0.f});
    ExpectNear(ray.direction, Vector3(0.f, 1.f, 1.f).Normalized());
    // The ray starts on the near plane, not at the camera's position.
    EXPECT_NEAR(ray.origin.z, cam.NearClipPlane(), 1e-4f);
}

TEST(Camera, RotatedOrthographicRayGoesForward) {
    testing::ScreenWorld world(800, 800);
    auto& cam = scene::SceneObject::Create("Cam").AddComponent<Camera>();
    cam.SetOrthographic(true);
    cam.GetTransform().SetRotation(Quaternion::Euler(0.f, 90.f, 0.f));  // looks down +x
    const Ray ray = cam.ScreenPointToRay({400.f, 400.f, 0.f});
    ExpectNear(ray.direction, {1.f, 0.f, 0.f});
    // After the turn, depth is measured along world +x, so a point 3 units along x is centred at
    // depth 3.
    ExpectNear(cam.WorldToViewportPoint({3.f, 0.f, 0.f}), {0.5f, 0.5f, 3.f});
}

TEST(Camera, TargetTextureAndViewportRectSetThePixelRect) {
    testing::ScreenWorld world(1080, 1920);
    auto& cam = scene::SceneObject::Create("Cam").AddComponent<Camera>();
    cam.SetViewportRect({0.5f, 0.f, 0.5f, 0.5f});
    // The viewport rect holds fractions of the target: 0.5 * 1080 = 540 and 0.5 * 1920 = 960.
    EXPECT_EQ(cam.PixelRect(), Rect(540.f, 0.f, 540.f, 960.f));
    // Viewport coordinates run over the camera's own rectangle, so (0, 1) is its top left corner
    // at x = 540, not the screen's.
    ExpectNear(cam.ViewportToScreenPoint({0.f, 1.f, 0.f}), {540.f, 960.f, 0.f});
    cam.SetTargetTexture(std::make_shared<RenderTexture>(256, 128, 0));
    // The same fractions now apply to the 256 x 128 texture, which gives 128 x 64 and an aspect of
    // 2.
    EXPECT_EQ(cam.PixelWidth(), 128);
    EXPECT_EQ(cam.PixelHeight(), 64);
    EXPECT_FLOAT_EQ(cam.Aspect(), 2.f);
    world.SetScreen(100, 100);
    EXPECT_EQ(cam.PixelWidth(), 128);  // a target texture ignores the screen
}

TEST(Camera, MainAndAllCamerasFollowLiveness) {
    testing::ScreenWorld world;
    auto& root = scene::SceneObject::Create("Cameras");
    auto& a = root.CreateChild("A").AddComponent<Camera>();
    auto& b = root.CreateChild("B").AddComponent<Camera>();
    a.SetDepth(5.f);
    b.SetDepth(-1.f);
    EXPECT_EQ(Camera::Main(), nullptr);  // none marked main
    b.SetMainCamera(true);
    EXPECT_EQ(Camera::Main(), &b);
    // The order is by rising depth, -1 before 5, although a was created first.
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&b, &a}));
    b.SetEnabled(false);
    // The main flag alone is not enough: b still carries it, but a disabled camera is not
    // returned.
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{&a}));
    // Copying works from a disabled source and brings over both the main flag and the depth.
    a.CopyFrom(b);
    EXPECT_TRUE(a.IsMainCamera());
    EXPECT_FLOAT_EQ(a.Depth(), -1.f);
}

TEST(Camera, CommandBuffersAttachPerEvent) {
    testing::ScreenWorld world;
    auto& cam = scene::SceneObject::Create("Cam").AddComponent<Camera>();
    auto buffer = std::make_shared<CommandBuffer>("Background gradient");
    buffer->ClearRenderTargetCommand(true, true, Color::Clear());
    cam.AddCommandBuffer(CameraEvent::AfterImageEffectsOpaque, buffer);
    EXPECT_EQ(cam.CommandBufferCount(), 1);
    // The stored entry is the same shared object, not a copy, which is also what lets the removal
    // below find it by pointer.
    EXPECT_EQ(cam.GetCommandBuffers(CameraEvent::AfterImageEffectsOpaque).front(), buffer);
    EXPECT_TRUE(cam.GetCommandBuffers(CameraEvent::AfterEverything).empty());
    cam.RemoveCommandBuffer(CameraEvent::AfterImageEffectsOpaque, buffer);
    EXPECT_EQ(cam.CommandBufferCount(), 0);
}

}  // namespace
}  // namespace engine::render
