// Every engine component and asset kind authored in one template (Tests/Engine/EveryKind): it
// loads, each field reads back through the component's own getters, and an instantiated copy keeps
// them all with its references pointing into the copy. Assets (materials, meshes, render textures,
// surfaces) are shared, built from their authored forms.
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/content/ContentCache.h"
#include "engine/content/ContentCheck.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssetForms.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"

namespace contenttest {
namespace {

using namespace engine::render;
namespace ui = engine::ui;
namespace p2 = engine::physics2d;
namespace p3 = engine::physics3d;

constexpr const char* kEveryKind = "Tests/Engine/EveryKind";
constexpr const char* kGlow = "Tests/Engine/Material_Glow";
constexpr const char* kQuad = "Tests/Engine/Mesh_Quad";

// Content names these types only by string; a test binary links their registrations through them.
void RegisterEngineKinds() {
    TypeRegistry::EnsureRegistered<Camera, Material, Texture2D, p2::Rigidbody2D, p2::PhysicsMaterial2D, p3::Rigidbody,
                                   ui::Canvas>();
}

class EngineKinds : public ::testing::Test {
protected:
    // The member w is built before this body runs, so the content root is already set when the
    // kinds are registered, and both happen before a test body loads anything. Each test gets its
    // own fixture and with it its own log to count errors and warnings in.
    EngineKinds() { RegisterEngineKinds(); }
    ContentWorld w;
};

// Finds the object by its path below root, then the component on it. A missing one throws with the
// path, so the test ends with a readable failure instead of going on with a null pointer. The
// result refers to the component itself, which lets callers compare addresses to prove that a
// reference points into one particular hierarchy.
template <class T>
T& Get(const SceneObject& root, const char* path) {
    SceneObject* object = root.Find(path);
    if (!object) throw std::runtime_error(std::string("no object ") + path);
    T* c = object->GetComponent<T>();
    if (!c) throw std::runtime_error(std::string("no component on ") + path);
    return *c;
}

// The tolerance of 0.001 is below one step of an 8-bit channel (1/255 is about 0.0039), so it
// absorbs float rounding while a colour that is one step off still fails.
void ExpectColor(const Color& actual, const Color& expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-3f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-3f) << what;
}

TEST_F(EngineKinds, TheFixturesAreClean) {
    for (const char* path :
         {kEveryKind, kGlow, kQuad, "Tests/Engine/RenderTexture_Preview", "Tests/Engine/Surface_Rubber"}) {
        // The checker takes the root and path directly, and its report text goes into the failure
        // message, so a mistake in a fixture is named here rather than showing up only as a wrong
        // value in the tests below.
        const ContentCheckReport report = ContentCheck::CheckFile(RepoContent(), path);
        EXPECT_TRUE(report.IsClean()) << path << ": " << report.ToString();
    }
}

TEST_F(EngineKinds, MaterialsAndMeshesAreBuiltFromTheirForms) {
    auto material = ContentManager::Load<Material>(kGlow);
    ASSERT_TRUE(material) << LogText(w.log);
    EXPECT_EQ(material->Name(), "Material_Glow");
    EXPECT_EQ(material->GetShader()->Name(), "Tests/Glow");
    EXPECT_EQ(material->RenderQueue(), 3000);
    EXPECT_TRUE(material->IsKeywordEnabled("GLOW_ON"));
    EXPECT_TRUE(material->IsKeywordEnabled("SOFT"));
    EXPECT_FLOAT_EQ(material->GetFloat("_Intensity"), 1.5f);
    EXPECT_FLOAT_EQ(material->GetFloat("_Cutoff"), 0.25f);
    ExpectColor(material->GetColor("_Color"), Color(1.f, 128 / 255.f, 0.f, 64 / 255.f), "_Color");
    EXPECT_EQ(material->GetVector("_Scroll"), Vector4(0.5f, 0.f, 1.f, 2.f));
    // Texture and material are compared as pointers: an equal but separately built copy would
    // fail.
    EXPECT_EQ(material->MainTexture(), ContentManager::Load<Texture2D>("Tests/Render/Swatch"));
    EXPECT_EQ(ContentManager::Load<Material>(kGlow), material) << "cached and shared";

    auto mesh = ContentManager::Load<Mesh>(kQuad);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Name(), "Mesh_Quad");
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->Uv().size(), 4u);
    ExpectColor(mesh->Colors()[1], Color(0, 1, 0, 1), "colour of vertex 1");
    ASSERT_EQ(mesh->SubMeshCount(), 2);
    // The quad's two triangles lie in separate submeshes and share the edge between vertices 0 and
    // 2, so together the index lists name all four vertices.
    EXPECT_EQ(mesh->GetTriangles(0), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(mesh->GetTriangles(1), (std::vector<int>{0, 3, 2}));
    // A centre of 0.5 with the size of 1 that the mesh filter's renderer reports later means the
    // corners span 0 to 1 in x and y, with no depth in z.
    EXPECT_EQ(mesh->Bounds().center, Vector3(0.5f, 0.5f, 0.f));

    auto target = ContentManager::Load<RenderTexture>("Tests/Engine/RenderTexture_Preview");
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Width(), 128);
    EXPECT_EQ(target->Height(), 64);
    EXPECT_EQ(target->Depth(), 16);
    EXPECT_EQ(w.log->Count(LogLevel::Error), 0u) << LogText(w.log);
}

// The render kinds as authored, on the template and on its copy alike.
void ExpectRenderKinds(const SceneObject& root) {
    // These loads return the cached objects, so the comparisons below check that the components
    // share the very same assets and did not get equal copies of their own.
    const auto glow = ContentManager::Load<Material>(kGlow);
    const auto quad = ContentManager::Load<Mesh>(kQuad);
    const auto swatch = ContentManager::Load<Texture2D>("Tests/Render/Swatch");

    const Camera& camera = Get<Camera>(root, "Camera");
    EXPECT_TRUE(camera.IsMainCamera());
    EXPECT_TRUE(camera.Orthographic());
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), 7.5f);
    // The camera is orthographic, yet its field of view must still read back: choosing one
    // projection may not reset the setting of the other.
    EXPECT_FLOAT_EQ(camera.FieldOfView(), 45.f);
    EXPECT_FLOAT_EQ(camera.NearClipPlane(), 0.1f);
    EXPECT_FLOAT_EQ(camera.FarClipPlane(), 200.f);
    EXPECT_FLOAT_EQ(camera.Aspect(), 0.5f);
    EXPECT_FLOAT_EQ(camera.Depth(), 2.f);
    EXPECT_EQ(camera.CullingMask(), 5);
    EXPECT_EQ(camera.ClearFlags(), CameraClearFlags::SolidColor);
    ExpectColor(camera.BackgroundColor(), Color(0.2f, 0.4f, 0.6f, 1.f), "background");
    EXPECT_EQ(camera.DepthTexture(), DepthTextureMode::Depth);
    EXPECT_EQ(camera.TargetTexture(), ContentManager::Load<RenderTexture>("Tests/Engine/RenderTexture_Preview"));
    EXPECT_EQ(camera.ViewportRect(), Rect(0.f, 0.f, 0.5f, 1.f));
    // The local position is compared because it does not depend on where the root of the template
    // or of the copy stands.
    EXPECT_EQ(root.Find("Camera")->GetTransform().LocalPosition(), Vector3(0, 1, -10));

    EXPECT_EQ(Get<MeshFilter>(root, "Mesh").SharedMesh(), quad);
    MeshRenderer& meshRenderer = Get<MeshRenderer>(root, "Mesh");
    // A failed ASSERT leaves only this helper, not the calling test; it guards the indexing that
    // follows.
    ASSERT_EQ(meshRenderer.SharedMaterials().size(), 2u);
    EXPECT_EQ(meshRenderer.SharedMaterials()[0], glow);
    // The empty second slot must keep its place; dropping it would make the list one long and
    // shift any later material.
    EXPECT_EQ(meshRenderer.SharedMaterials()[1], nullptr);
    // Neither loading nor copying may give a slot its own material instance, or a change to the
    // shared material would no longer reach this renderer.
    EXPECT_FALSE(meshRenderer.HasInstancedMaterial(0));
    EXPECT_FALSE(meshRenderer.HasInstancedMaterial(1));
    EXPECT_EQ(meshRenderer.SortingLayerName(), "Default");
    EXPECT_EQ(meshRenderer.SortingOrder(), 3);
    EXPECT_EQ(meshRenderer.LocalBounds().size, Vector3(1.f, 1.f, 0.f)) << "the filter's mesh";

    const SkinnedMeshRenderer& skinned = Get<SkinnedMeshRenderer>(root, "Skinned");
    const SceneObject* bone = root.Find("Skinned/Bone");
    EXPECT_EQ(skinned.SharedMesh(), quad);
    ASSERT_EQ(skinned.Bones().size(), 1u);
    // The bone is looked up under the root being checked, so on the copy this passes only when the
    // reference was redirected to the copy's own Bone.
    EXPECT_EQ(skinned.Bones()[0].Get(), &bone->GetTransform());
    EXPECT_EQ(skinned.RootBone().Get(), &bone->GetTransform());
    // These bounds differ from the quad's own, which are centred on (0.5, 0.5, 0) with size (1, 1,
    // 0), so they must come from the component's authored field and not from the mesh.
    EXPECT_EQ(skinned.LocalBounds().center, Vector3(0.f, 0.5f, 0.f));
    EXPECT_EQ(skinned.LocalBounds().size, Vector3(2.f, 2.f, 2.f));
    EXPECT_TRUE(skinned.UpdateWhenOffscreen());

    const SpriteRenderer& sprite = Get<SpriteRenderer>(root, "Sprite");
    ASSERT_TRUE(sprite.GetSprite());
    EXPECT_EQ(sprite.GetSprite()->GetTexture(), swatch);
    ExpectColor(sprite.GetColor(), Color(1.f, 0.f, 0.f, 128 / 255.f), "sprite colour");
    EXPECT_TRUE(sprite.FlipX());
    EXPECT_FALSE(sprite.FlipY());
    EXPECT_EQ(sprite.SortingOrder(), 4);

    const LineRenderer& line = Get<LineRenderer>(root, "Line");
    EXPECT_EQ(line.GetPositions(), (std::vector<Vector3>{{0, 0, 0}, {1, 2, 3}}));
    EXPECT_FALSE(line.UseWorldSpace());
    EXPECT_TRUE(line.Loop());
    EXPECT_FLOAT_EQ(line.StartWidth(), 0.2f);
    EXPECT_FLOAT_EQ(line.EndWidth(), 0.1f);
    EXPECT_FLOAT_EQ(line.Style().widthMultiplier, 2.f);
    ExpectColor(line.StartColor(), Color(1, 0, 0, 1), "line start");
    ExpectColor(line.EndColor(), Color(0, 0, 1, 1), "line end");

    const TrailRenderer& trail = Get<TrailRenderer>(root, "Trail");
    EXPECT_FLOAT_EQ(trail.Time(), 1.5f);
    EXPECT_FLOAT_EQ(trail.MinVertexDistance(), 0.05f);
    EXPECT_FALSE(trail.Emitting());
    EXPECT_FLOAT_EQ(trail.Style().startWidth, 0.3f);
    EXPECT_FLOAT_EQ(trail.Style().endWidth, 1.f) << "unauthored fields keep their defaults";

    const TextMesh& text = Get<TextMesh>(root, "Text3D");
    EXPECT_EQ(text.Text(), "Level 3");
    EXPECT_EQ(text.FontName(), "Title");
    EXPECT_EQ(text.FontSize(), 32);
    EXPECT_FLOAT_EQ(text.CharacterSize(), 0.25f);
    EXPECT_FLOAT_EQ(text.LineSpacing(), 1.2f);
    EXPECT_EQ(text.Anchor(), TextAnchor::MiddleCenter);
    EXPECT_EQ(text.Alignment(), TextAlignment::Center);
    ExpectColor(text.GetColor(), Color(0, 1, 0, 1), "text colour");
    EXPECT_FALSE(text.RichText());
}

void ExpectParticles(const SceneObject& root) {
    ParticleSystem& ps = Get<ParticleSystem>(root, "Particles");
    const MainModule& main = ps.Main();
    EXPECT_FLOAT_EQ(main.duration, 2.f);
    EXPECT_FALSE(main.loop);
    EXPECT_FLOAT_EQ(main.startLifetime.Constant(), 1.5f);
    EXPECT_EQ(main.startSize.mode, ParticleSystemCurveMode::TwoConstants);
    EXPECT_FLOAT_EQ(main.startSize.constantMin, 0.1f);
    EXPECT_FLOAT_EQ(main.startSize.constantMax, 0.3f);
    ExpectColor(main.startColor.colorMax, Color(1, 1, 0, 1), "start colour");
    EXPECT_FLOAT_EQ(main.startSpeed.Constant(), 5.f) << "unauthored module fields keep their defaults";
    EXPECT_EQ(main.simulationSpace, ParticleSystemSimulationSpace::World);
    EXPECT_FALSE(main.playOnAwake);
    EXPECT_EQ(main.maxParticles, 50);
    EXPECT_EQ(main.stopAction, ParticleSystemStopAction::Destroy);
    EXPECT_FLOAT_EQ(ps.Emission().rateOverTime.Constant(), 20.f);
    ASSERT_EQ(ps.Emission().bursts.size(), 1u);
    EXPECT_FLOAT_EQ(ps.Emission().bursts[0].time, 0.5f);
    EXPECT_FLOAT_EQ(ps.Emission().bursts[0].count.Constant(), 5.f);
    EXPECT_EQ(ps.Emission().bursts[0].cycleCount, 2);
    EXPECT_FLOAT_EQ(ps.Emission().bursts[0].repeatInterval, 0.1f);
    EXPECT_EQ(ps.Shape().shapeType, ParticleSystemShapeType::Box);
    EXPECT_FLOAT_EQ(ps.Shape().radius, 0.5f);
    EXPECT_EQ(ps.Shape().scale, Vector3(2, 1, 1));
    EXPECT_EQ(ps.Shape().mesh, ContentManager::Load<Mesh>(kQuad));
    EXPECT_TRUE(ps.ColorOverLifetime().enabled);
    EXPECT_EQ(ps.ColorOverLifetime().color.mode, ParticleSystemGradientMode::Gradient);
    // Evaluating at 1, the end of the gradient, tests the keys through their use: alpha must be 0
    // there.
    EXPECT_FLOAT_EQ(ps.ColorOverLifetime().color.Evaluate(1.f).a, 0.f);
    EXPECT_TRUE(ps.SizeOverLifetime().enabled);
    EXPECT_TRUE(ps.Collision().enabled);
    ASSERT_EQ(ps.Collision().planes.size(), 1u);
    EXPECT_EQ(ps.Collision().planes[0].Get(), &root.Find("Particles/Floor")->GetTransform());
    EXPECT_FLOAT_EQ(ps.Collision().bounce, 0.5f);
    EXPECT_TRUE(ps.Trigger().enabled);
    EXPECT_EQ(ps.Trigger().inside, ParticleSystemOverlapAction::Kill);
    // The two slots take colliders from different physics modules, 3D in slot 0 and 2D in slot 1,
    // and their order must survive. Both target objects carry several colliders, so the reference
    // has to name the right component and not just the object.
    ASSERT_EQ(ps.Trigger().ColliderSlotCount(), 2);
    EXPECT_EQ(ps.Trigger().GetCollider(0), &Get<p3::BoxCollider>(root, "Physics3D"));
    EXPECT_EQ(ps.Trigger().GetCollider(1), &Get<p2::CircleCollider2D>(root, "Physics2D"));
    EXPECT_FALSE(ps.UseAutoRandomSeed());
}

// The flag isTemplate marks the loaded original, which is not live in the scene, as opposed to the
// instantiated copy. Only a value that a running component recomputes may differ between the two;
// the rest is expected to be equal.
void ExpectUiKinds(const SceneObject& root, bool isTemplate) {
    const auto glow = ContentManager::Load<Material>(kGlow);
    const auto swatch = ContentManager::Load<Texture2D>("Tests/Render/Swatch");

    const ui::Canvas& canvas = Get<ui::Canvas>(root, "Canvas");
    EXPECT_EQ(canvas.GetRenderMode(), ui::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas.SortingOrder(), 5);
    EXPECT_TRUE(canvas.OverrideSorting());
    EXPECT_EQ(canvas.SortingLayerName(), "Default");
    EXPECT_EQ(canvas.WorldCamera(), &Get<Camera>(root, "Camera"));
    EXPECT_FLOAT_EQ(canvas.PlaneDistance(), 50.f);
    // The scaler sits on the same object as the canvas. The template still shows the authored
    // factor 2, while the copy's expected value is computed from the current screen size, so the
    // test does not assume one window size.
    const ui::CanvasScaler& scaler = Get<ui::CanvasScaler>(root, "Canvas");
    // A live canvas takes its scaler's factor for the screen.
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), isTemplate ? 2.f
                                                     : scaler.ComputeScaleFactor(static_cast<float>(Screen::Width()),
                                                                                 static_cast<float>(Screen::Height())));
    EXPECT_FLOAT_EQ(canvas.ReferencePixelsPerUnit(), 50.f);
    ASSERT_NE(canvas.GetRectTransform(), nullptr) << "the transform block chose a rect transform";
    EXPECT_EQ(canvas.GetRectTransform()->SizeDelta(), Vector2(1080, 1920));

    EXPECT_EQ(scaler.UiScaleMode(), ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(scaler.ReferenceResolution(), Vector2(1080, 1920));
    EXPECT_EQ(scaler.MatchMode(), ui::CanvasScaler::ScreenMatchMode::Expand);
    EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), 0.5f);

    const ui::CanvasGroup& group = Get<ui::CanvasGroup>(root, "Canvas");
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    EXPECT_FALSE(group.Interactable());
    EXPECT_FALSE(group.BlocksRaycasts());
    EXPECT_TRUE(group.IgnoreParentGroups());

    // Anchors (0, 0)-(1, 0.5) of the 1080 x 1920 canvas, pivot at the bottom centre.
    const ui::RectTransform* panel = dynamic_cast<ui::RectTransform*>(&root.Find("Canvas/Panel")->GetTransform());
    // GetTransform does not promise a rect transform, so the cast doubles as the check that Panel
    // got one; the assert must stay ahead of the reads through the pointer.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(panel->AnchorMax(), Vector2(1, 0.5f));
    EXPECT_EQ(panel->Pivot(), Vector2(0.5f, 0));
    EXPECT_EQ(panel->AnchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(panel->SizeDelta(), Vector2(-40, 100));
    // Stretched anchors make the size relative to the canvas: the width is 1080 * (1 - 0) - 40 =
    // 1040 and the height is 1920 * (0.5 - 0) + 100 = 1060. The rectangle is measured from the
    // pivot (0.5, 0), so x starts at -0.5 * 1040 = -520 and y at 0.
    EXPECT_EQ(panel->GetRect(), Rect(-520, 0, 1040, 1060));
    // The position is measured from the canvas centre. In x the pivot 0.5 picks the middle between
    // anchors 0 and 1, which is the centre, and the offset adds 10. In y the pivot 0 picks the
    // lower anchor, the bottom edge at -1920 / 2 = -960, and the offset of 20 gives -940.
    EXPECT_EQ(panel->LocalPosition(), Vector3(10, -940, 0)) << "placed from the anchors as it loaded";

    const ui::Image& image = Get<ui::Image>(root, "Canvas/Panel");
    ExpectColor(image.GetColor(), Color(1, 1, 1, 128 / 255.f), "image colour");
    EXPECT_FALSE(image.RaycastTarget());
    EXPECT_EQ(image.GetMaterial(), glow);
    ASSERT_TRUE(image.GetSprite());
    EXPECT_EQ(image.GetSprite()->GetTexture(), swatch);
    EXPECT_EQ(image.GetType(), ui::Image::Type::Filled);
    EXPECT_EQ(image.GetFillMethod(), ui::Image::FillMethod::Horizontal);
    EXPECT_EQ(image.FillOrigin(), 1);
    EXPECT_FALSE(image.FillClockwise());
    EXPECT_FLOAT_EQ(image.FillAmount(), 0.25f);
    EXPECT_TRUE(image.PreserveAspect());

    const ui::RawImage& raw = Get<ui::RawImage>(root, "Canvas/Picture");
    EXPECT_EQ(raw.GetTexture(), swatch);
    EXPECT_EQ(raw.UvRect(), Rect(0, 0, 0.5f, 0.5f));

    const ui::Label& label = Get<ui::Label>(root, "Canvas/Title");
    EXPECT_EQ(label.Text(), "Coins");
    EXPECT_EQ(label.FontName(), "Bold");
    EXPECT_EQ(label.FontSize(), 48);
    EXPECT_EQ(label.Style(), ui::FontStyle::BoldAndItalic);
    EXPECT_FLOAT_EQ(label.LineSpacing(), 0.9f);
    EXPECT_FALSE(label.SupportRichText());
    EXPECT_EQ(label.Alignment(), TextAnchor::LowerRight);
    EXPECT_EQ(label.HorizontalOverflow(), ui::HorizontalWrapMode::Overflow);
    EXPECT_EQ(label.VerticalOverflow(), ui::VerticalWrapMode::Overflow);
    EXPECT_TRUE(label.ResizeTextForBestFit());
    EXPECT_EQ(label.ResizeTextMinSize(), 12);
    EXPECT_EQ(label.ResizeTextMaxSize(), 60);

    const ui::RichLabel& rich = Get<ui::RichLabel>(root, "Canvas/Body");
    EXPECT_EQ(rich.Text(), "<b>Win</b> 3");
    EXPECT_EQ(rich.FontName(), "Rounded");
    // Auto sizing is on with a range of 20 to 80, yet the getter must answer the authored 40 and
    // not a fitted size.
    EXPECT_FLOAT_EQ(rich.FontSize(), 40.f);
    EXPECT_TRUE(rich.EnableAutoSizing());
    EXPECT_FLOAT_EQ(rich.FontSizeMin(), 20.f);
    EXPECT_FLOAT_EQ(rich.FontSizeMax(), 80.f);
    EXPECT_TRUE(rich.RichTextEnabled());
    EXPECT_EQ(rich.Alignment(), TextAnchor::MiddleCenter);
    EXPECT_FALSE(rich.WordWrapping());
    EXPECT_EQ(rich.OverflowMode(), ui::TextOverflowMode::Ellipsis);
    EXPECT_FLOAT_EQ(rich.CharacterSpacing(), 1.5f);
}

void ExpectPhysicsKinds(const SceneObject& root, bool isTemplate) {
    const p2::BoxCollider2D& box2 = Get<p2::BoxCollider2D>(root, "Physics2D");
    EXPECT_TRUE(box2.IsTrigger());
    EXPECT_EQ(box2.Offset(), Vector2(0.5f, 0));
    EXPECT_EQ(box2.SharedMaterial(), ContentManager::Load<p2::PhysicsMaterial2D>("Tests/Engine/Surface_Rubber"));
    EXPECT_FLOAT_EQ(box2.Friction(), 0.9f);
    EXPECT_FLOAT_EQ(box2.Bounciness(), 0.6f);
    EXPECT_EQ(box2.Size(), Vector2(2, 3));
    EXPECT_FLOAT_EQ(Get<p2::CircleCollider2D>(root, "Physics2D").Radius(), 0.75f);
    EXPECT_EQ(Get<p2::EdgeCollider2D>(root, "Physics2D").Points(), (std::vector<Vector2>{{0, 0}, {1, 0}, {1, 1}}));
    const p2::PolygonCollider2D& polygon = Get<p2::PolygonCollider2D>(root, "Physics2D");
    ASSERT_EQ(polygon.PathCount(), 2u);
    // The second path is read because it exists only if the paths were kept apart rather than
    // joined into one outline.
    EXPECT_EQ(polygon.GetPath(1), (std::vector<Vector2>{{1, 1}, {2, 1}, {2, 2}}));
    const p2::Rigidbody2D& body2 = Get<p2::Rigidbody2D>(root, "Physics2D");
    EXPECT_EQ(body2.BodyType(), p2::RigidbodyType2D::Kinematic);
    EXPECT_EQ(body2.Velocity(), Vector2(1, 2));
    // A live body with frozen rotation does not turn.
    EXPECT_FLOAT_EQ(body2.AngularVelocity(), isTemplate ? 90.f : 0.f);
    EXPECT_FLOAT_EQ(body2.LinearDrag(), 0.5f);
    EXPECT_FLOAT_EQ(body2.AngularDrag(), 0.1f);
    EXPECT_FLOAT_EQ(body2.GravityScale(), 0.f);
    EXPECT_FLOAT_EQ(body2.Mass(), 3.f);
    EXPECT_TRUE(body2.FreezeRotation());

    const p3::BoxCollider& box3 = Get<p3::BoxCollider>(root, "Physics3D");
    EXPECT_TRUE(box3.IsTrigger());
    EXPECT_EQ(box3.Center(), Vector3(0, 1, 0));
    EXPECT_EQ(box3.Size(), Vector3(1, 2, 3));
    // Box and sphere sit on one object but differ in trigger flag and centre, so mixing up their
    // fields would show.
    const p3::SphereCollider& sphere = Get<p3::SphereCollider>(root, "Physics3D");
    EXPECT_FALSE(sphere.IsTrigger());
    EXPECT_EQ(sphere.Center(), Vector3(0, 0, 1));
    EXPECT_FLOAT_EQ(sphere.Radius(), 2.f);
    const p3::Rigidbody& body3 = Get<p3::Rigidbody>(root, "Physics3D");
    EXPECT_TRUE(body3.IsKinematic());
    EXPECT_FALSE(body3.UseGravity());
    EXPECT_EQ(body3.Constraints(), p3::FreezePosition);
    EXPECT_FLOAT_EQ(body3.Mass(), 2.f);
    EXPECT_FLOAT_EQ(body3.Drag(), 0.3f);
    EXPECT_FLOAT_EQ(body3.AngularDrag(), 0.2f);
}

// A form that does not build, or has a field that did not read, gives no asset rather than a different one.
TEST_F(EngineKinds, FormsThatDoNotBuildAnswerNull) {
    // A cache of its own takes the folder of faulty fixtures directly, so the test need not change
    // the root that ContentWorld set. The sink gathers the reports in a list, which lets the test
    // count them instead of searching the log.
    ContentCache cache(BadContent());
    std::vector<std::string> problems;
    cache.SetProblemSink([&](const std::string& p) { problems.push_back(p); });
    for (const char* path : {"Render/NoShader", "Render/HalfRead"}) EXPECT_FALSE(cache.Load<Material>(path)) << path;
    EXPECT_FALSE(cache.Load<Mesh>("Render/BadMesh"));
    // Two materials and one mesh fail, so three reports are expected: a silent failure would leave
    // fewer and a repeated report more.
    EXPECT_EQ(problems.size(), 3u);
}

// Values the setters would clamp are clamped when content writes the fields too; an unknown sorting
// layer draws in "Default" with a warning.
TEST_F(EngineKinds, AuthoredValuesOutOfRangeGetTheSettersSafeValues) {
    ContentCache cache(BadContent());
    auto object = cache.Load<SceneObject>("Blueprints/OutOfRange");
    ASSERT_TRUE(object) << LogText(w.log);
    EXPECT_FLOAT_EQ(object->GetComponent<ui::CanvasGroup>()->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(object->GetComponent<ui::Image>()->FillAmount(), 0.f);
    EXPECT_FLOAT_EQ(object->GetComponent<p2::CircleCollider2D>()->Radius(), 0.f);
    // Mass is only required to be positive: the test does not fix which value replaces a bad one,
    // but zero would fail.
    EXPECT_GT(object->GetComponent<p2::Rigidbody2D>()->Mass(), 0.f);
    EXPECT_FLOAT_EQ(object->GetComponent<p2::Rigidbody2D>()->LinearDrag(), 0.f);
    EXPECT_FLOAT_EQ(object->GetComponent<p3::SphereCollider>()->Radius(), 0.f);
    const SceneObject& texts = *object->Find("Texts");
    EXPECT_EQ(texts.GetComponent<ui::Label>()->FontSize(), 0);
    EXPECT_EQ(texts.GetComponent<SpriteRenderer>()->SortingLayerName(), "Default");
    // Exactly one warning means that clamping itself is silent and only the sorting layer is
    // reported. A second warning would fail here even if the message below is found.
    EXPECT_EQ(w.log->Count(LogLevel::Warning), 1u) << LogText(w.log);
    EXPECT_NE(LogText(w.log).find("no sorting layer 'Nowhere'"), std::string::npos) << LogText(w.log);
}

TEST_F(EngineKinds, EveryKindLoadsAndItsInstantiatedCopyKeepsEveryAuthoredField) {
    auto original = ContentManager::Load<SceneObject>(kEveryKind);
    ASSERT_TRUE(original) << LogText(w.log);
    SceneObject& copy = scene::Instantiate(original.get());
    // The casts give both entries one type, which the braced list needs. The same helpers run on
    // the template first and then on the copy, so a field lost by Instantiate fails in the second
    // pass only.
    for (const SceneObject* root :
         {static_cast<const SceneObject*>(original.get()), static_cast<const SceneObject*>(&copy)}) {
        SCOPED_TRACE(root->Name());
        ExpectRenderKinds(*root);
        ExpectParticles(*root);
        ExpectUiKinds(*root, root == original.get());
        ExpectPhysicsKinds(*root, root == original.get());
    }
    // The copy's references point into the copy.
    EXPECT_EQ(Get<ui::Canvas>(copy, "Canvas").WorldCamera(), &Get<Camera>(copy, "Camera"));
    EXPECT_NE(Get<ui::Canvas>(copy, "Canvas").WorldCamera(), &Get<Camera>(*original, "Camera"));
    // The steps come after the field checks because a running world may change what was authored,
    // such as positions and velocities.
    w.world.Step(2);
    EXPECT_EQ(Camera::Main(), &Get<Camera>(copy, "Camera")) << "the copy is live; the template never is";
    // Counted at the very end so that errors from loading, copying and stepping are all included.
    EXPECT_EQ(w.log->Count(LogLevel::Error), 0u) << LogText(w.log);
}

}  // namespace
}  // namespace contenttest
