// The camera gradient background: defaults, the shader's inputs, the camera's clear mode, baking,
// and what the drawing backend makes of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/backend/GradientShader.h"
#include "engine/render/backend/RenderBackend.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/ScreenWorld.h"
#include "tests/support/TempDir.h"
#include "ui/Gradient/GradientBackground.h"

namespace {

using engine::Color;
using engine::render::Camera;
using engine::render::CameraClearFlags;
using engine::render::CameraEvent;
using engine::scene::SceneObject;
using Tevik::GradientBackground;
using Tevik::GradientType;

// Both pointers are non-owning and refer to components on the same scene object. They dangle once
// that object is destroyed, as the headless test does at the end of each pass.
struct Rig {
    Camera* camera;
    GradientBackground* background;
};

// A camera (clearing with `clear`) that then gets the background.
Rig MakeCamera(CameraClearFlags clear = CameraClearFlags::Depth, bool baked = false) {
    SceneObject& object = SceneObject::Create("Camera");
    auto& camera = object.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetClearFlags(clear);
    // The object is inactive while the background is added, so UseBakedRenderTexture is already
    // set when SetActive(true) enables the component. Added to an active object, the background
    // would be enabled before the flag was written.
    object.SetActive(false);
    auto& background = object.AddComponent<GradientBackground>();
    background.UseBakedRenderTexture = baked;
    object.SetActive(true);
    return {&camera, &background};
}

// Builds keys whose red rises by 0.1 per key and whose times are spread evenly from 0 to 1.
// Keys(8)[5], for example, has red 0.5 at time 5/7. The std::max keeps a single key from dividing
// by zero and puts it at time 0.
std::vector<engine::anim::GradientColorKey> Keys(int count) {
    std::vector<engine::anim::GradientColorKey> keys;
    for (int i = 0; i < count; ++i)
        keys.push_back({Color(0.1f * static_cast<float>(i), 0.f, 0.f, 1.f),
                        static_cast<float>(i) / static_cast<float>(std::max(1, count - 1))});
    return keys;
}

TEST(GradientBackground, EnablingAppliesTheDefaultsOnceAndTakesOverTheCamera) {
    engine::render::testing::ScreenWorld screen(400, 800);
    Rig rig = MakeCamera(CameraClearFlags::Depth);
    EXPECT_EQ(rig.background->GradientType, GradientType::RadialAspectFitWidth);
    ASSERT_EQ(rig.background->Gradient.ColorKeys().size(), 2u);
    EXPECT_EQ(rig.background->Gradient.ColorKeys()[0].color, Color(0.9f, 0.9f, 0.9f, 1.f));
    EXPECT_EQ(rig.background->Gradient.ColorKeys()[1].color, Color(0.7f, 0.7f, 0.7f, 1.f));
    EXPECT_EQ(rig.camera->ClearFlags(), CameraClearFlags::SolidColor);
    // The camera must hold exactly one buffer at this event. The size is asserted first because
    // the next line indexes the list.
    const auto attached = rig.camera->GetCommandBuffers(CameraEvent::AfterImageEffectsOpaque);
    ASSERT_EQ(attached.size(), 1u);
    EXPECT_EQ(attached[0]->Name(), "Background gradient");

    // A later type change survives re-enabling: the defaults are applied once.
    rig.background->GradientType = GradientType::Vertical;
    // Deactivating has to undo both effects on the camera, the clear mode and the attached buffer.
    // Otherwise a disabled background would go on drawing.
    rig.background->GetSceneObject().SetActive(false);
    EXPECT_EQ(rig.camera->ClearFlags(), CameraClearFlags::Depth);  // given back
    EXPECT_EQ(rig.camera->CommandBufferCount(), 0);
    rig.background->GetSceneObject().SetActive(true);
    screen.World().Step();
    EXPECT_EQ(rig.background->GradientType, GradientType::Vertical);
    // The whole keyword set is compared, not just membership, so a leftover
    // RADIAL_ASPECT_WIDTH_GRADIENT from the default type would fail here.
    EXPECT_EQ(rig.background->GradientMaterial()->ShaderKeywords(),
              (std::set<std::string, std::less<>>{"VERTICAL_GRADIENT"}));
}

TEST(GradientBackground, TheMaterialGetsAtMostSixKeysPaddedWithTheLastColourAtTimeOne) {
    engine::render::testing::ScreenWorld screen(400, 800);
    Rig rig = MakeCamera();
    auto& background = *rig.background;
    // Two keys are fewer than the six shader slots, and the last one sits at 0.6 rather than 1.
    // That way the padding's time can be told apart from the last key's own time.
    background.Gradient.SetKeys({{Color(1.f, 0.f, 0.f, 1.f), 0.f}, {Color(0.f, 0.f, 1.f, 1.f), 0.6f}}, {});
    background.InvertDirection = true;
    // Changed fields are followed by SetDirty and one world step before the material is read. The
    // same pair comes after each key change in this test.
    background.SetDirty();
    screen.World().Step();
    // This reference is read again after the second rebuild below, so the background has to go on
    // updating the same material object rather than replace it.
    const auto& material = *background.GradientMaterial();
    EXPECT_EQ(material.GetInt("_GradientColorsSize"), 2);
    const auto colors = material.GetColorArray("_GradientColors");
    const auto times = material.GetFloatArray("_GradientTimes");
    ASSERT_EQ(colors.size(), 6u);
    ASSERT_EQ(times.size(), 6u);
    EXPECT_EQ(times[1], 0.6f);
    // Slots 0 and 1 hold the real keys. Slots 2 to 5 repeat the blue of the last key at time 1,
    // while _GradientColorsSize stays 2 to give the number of real keys.
    for (int slot = 2; slot < 6; ++slot) {
        EXPECT_EQ(colors[slot], Color(0.f, 0.f, 1.f, 1.f)) << slot;
        EXPECT_EQ(times[slot], 1.f) << slot;
    }
    // The 400 by 800 screen gives 400 / 800 = 0.5 for width over height and 800 / 400 = 2 for the
    // inverse.
    EXPECT_FLOAT_EQ(material.GetFloat("_ScreenRatioWidthDividedByHeight"), 0.5f);
    EXPECT_FLOAT_EQ(material.GetFloat("_ScreenRatioHeightDividedByWidth"), 2.f);
    EXPECT_EQ(material.GetFloat("_InvertDirection"), 1.f);
    EXPECT_EQ(material.GetVector("_GradientOrigin"), engine::Vector4(0.5f, 0.5f, 0.f, 0.f));

    // Capturing starts after the two-key rebuild, so the single warning counted below belongs to
    // the rebuild with eight keys.
    engine::CaptureLog log;
    background.Gradient.SetKeys(Keys(8), {});
    background.SetDirty();
    screen.World().Step();
    EXPECT_EQ(material.GetInt("_GradientColorsSize"), 6);
    // The first six keys are kept and the rest dropped: slot 5 holds red 0.5 from key 5, not red
    // 0.7 from key 7.
    EXPECT_EQ(material.GetColorArray("_GradientColors")[5], Keys(8)[5].color);
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
}

TEST(GradientBackground, EveryTypeHasItsKeywordAndAnUnknownOneIsOutOfRange) {
    // The expected strings are written out rather than derived, because the shader selects its
    // variant by this exact text. A new gradient type needs a row here as well.
    const std::pair<GradientType, std::string> table[] = {
        {GradientType::Horizontal, "HORIZONTAL_GRADIENT"},
        {GradientType::Vertical, "VERTICAL_GRADIENT"},
        {GradientType::Radial, "RADIAL_FIT_GRADIENT"},
        {GradientType::RadialAspectFitWidth, "RADIAL_ASPECT_WIDTH_GRADIENT"},
        {GradientType::RadialAspectFitHeight, "RADIAL_ASPECT_HEIGHT_GRADIENT"}};
    for (const auto& [type, keyword] : table) EXPECT_EQ(Tevik::GradientKeyword(type), keyword);
    try {
        // The value 9 matches none of the types in the table, so the lookup must throw instead of
        // returning some default keyword. FAIL catches a normal return, and the handler checks
        // which parameter is named.
        Tevik::GradientKeyword(static_cast<GradientType>(9));
        FAIL() << "no error";
    } catch (const engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "gradientType");
    }
}

TEST(GradientBackground, BakedModeDrawsTheTextureAndBakesAgainForANewScreenSize) {
    engine::render::testing::ScreenWorld screen(300, 600);
    // The list of executed buffers is reached through a static call and can hold entries from
    // earlier work. Taking it here leaves only this test's buffers for the check below.
    engine::render::Graphics::TakeExecutedBuffers();
    Rig rig = MakeCamera(CameraClearFlags::Depth, true);
    screen.World().Step();
    // The first texture is kept so that later checks can compare identity and, after the resize,
    // ask whether the old one is still created.
    const auto first = rig.background->BakedTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 300);
    EXPECT_EQ(first->Height(), 600);
    // std::get throws if the first command is not a mesh draw, so this line also checks the kind
    // of command. In baked mode the draw uses pass 1 and samples the baked texture as its main
    // texture.
    const auto& draw = std::get<engine::render::CommandBuffer::DrawMesh>(rig.background->DrawCommands()->Commands()[0]);
    EXPECT_EQ(draw.shaderPass, 1);
    EXPECT_EQ(draw.material->MainTexture(), first);
    auto executed = engine::render::Graphics::TakeExecutedBuffers();
    ASSERT_FALSE(executed.empty());
    EXPECT_EQ(executed.back().Name(), "Bake Render Texture");

    screen.World().Step(3);  // the one forced rebuild bakes into the same texture
    EXPECT_EQ(rig.background->BakedTexture(), first);
    // Swapping width and height changes the size the texture was baked for. One step must then
    // produce a new 600 by 300 texture and release the old one, or each resize would leave a
    // texture behind.
    screen.SetScreen(600, 300);
    screen.World().Step();
    const auto second = rig.background->BakedTexture();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->Width(), 600);
    EXPECT_EQ(second->Height(), 300);
    EXPECT_FALSE(first->IsCreated());
}

TEST(GradientBackground, AnAuthoredGradientKeepsItsValues) {
    engine::render::testing::ScreenWorld screen(100, 100);
    SceneObject& object = SceneObject::Create("Camera");
    object.SetActive(false);
    object.AddComponent<Camera>();
    auto& background = object.AddComponent<GradientBackground>();
    // Sets the flag through reflection while the object is still inactive, which marks the
    // defaults as already applied. Otherwise enabling would replace Horizontal with
    // RadialAspectFitWidth.
    engine::TypeOf<GradientBackground>().Info().FindField("_resetCalled")->Set(&background, engine::Any(true));
    background.GradientType = GradientType::Horizontal;
    object.SetActive(true);
    EXPECT_EQ(background.GradientType, GradientType::Horizontal);
}

// The gradient pass as the backend evaluates it.
TEST(GradientShader, KindsInversionAndKeysGiveTheExpectedColours) {
    engine::render::Material material("Tevik/GradientBackground");
    material.SetColorArray("_GradientColors", std::vector<Color>(6, Color::White()));
    // With black at time 0 and white at time 1, the evaluated grey equals the position along the
    // gradient, so the table below can state positions directly. Four more whites fill the six
    // slots.
    auto colors = std::vector<Color>{Color::Black(), Color::White(), Color::White(),
                                     Color::White(), Color::White(), Color::White()};
    material.SetColorArray("_GradientColors", colors);
    material.SetFloatArray("_GradientTimes", {0.f, 1.f, 1.f, 1.f, 1.f, 1.f});
    material.SetInt("_GradientColorsSize", 2);
    material.SetFloat("_ScreenRatioWidthDividedByHeight", 0.5f);
    material.SetFloat("_ScreenRatioHeightDividedByWidth", 2.f);
    material.SetVector("_GradientOrigin", {0.5f, 0.5f, 0.f, 0.f});
    namespace shader = engine::render::backend::GradientShader;
    struct Case {
        const char* keyword;
        float u, v, grey;
    };
    // Horizontal returns u and vertical returns v. The radial kinds give 0 at the origin (0.5,
    // 0.5) and grow outwards: under the width fit, u = 0.75 is 0.25 from the centre, half of the
    // 0.5 to the edge, hence 0.5.
    const Case cases[] = {{"HORIZONTAL_GRADIENT", 0.25f, 0.9f, 0.25f},
                          {"VERTICAL_GRADIENT", 0.25f, 0.9f, 0.9f},
                          {"RADIAL_FIT_GRADIENT", 0.5f, 0.5f, 0.f},
                          {"RADIAL_FIT_GRADIENT", 1.f, 1.f, 1.f},
                          // Width 1, height 2: a quarter of the height above the centre is the width's half.
                          {"RADIAL_ASPECT_WIDTH_GRADIENT", 0.5f, 0.75f, 1.f},
                          {"RADIAL_ASPECT_WIDTH_GRADIENT", 0.75f, 0.5f, 0.5f},
                          {"RADIAL_ASPECT_HEIGHT_GRADIENT", 0.5f, 0.75f, 0.5f}};
    for (const Case& c : cases) {
        material.SetShaderKeywords({c.keyword});
        EXPECT_NEAR(shader::Evaluate(material, c.u, c.v).r, c.grey, 1e-4f) << c.keyword << " " << c.u << "," << c.v;
    }
    material.SetShaderKeywords({"HORIZONTAL_GRADIENT"});
    // Inversion mirrors the position: u = 0.25 reads the gradient at 1 - 0.25 = 0.75.
    material.SetFloat("_InvertDirection", 1.f);
    EXPECT_NEAR(shader::Evaluate(material, 0.25f, 0.f).r, 0.75f, 1e-4f);
}

// What a person sees: the default background headless, centre lighter than the corners.
TEST(GradientBackground, TheDefaultDrawsARadialGreyBackgroundHeadless) {
    engine::render::testing::ScreenWorld screen(180, 320);
    // Live and baked modes must meet the same pixel expectations, so switching the mode does not
    // change what is seen. Each pass gets its own backend and camera.
    for (bool baked : {false, true}) {
        std::string error;
        auto backend = engine::render::backend::RenderBackend::CreateOffscreen(180, 320, &error);
        ASSERT_NE(backend, nullptr) << error;
        engine::CaptureLog log;
        Rig rig = MakeCamera(CameraClearFlags::SolidColor, baked);
        // Pure red is a marker: if the camera's own clear colour showed through, the checks for
        // equal channels and grey levels would fail.
        rig.camera->SetBackgroundColor(Color(1.f, 0.f, 0.f, 1.f));
        screen.World().Step(3);
        backend->DrawFrame();
        const auto image = backend->ReadPixels();
        ASSERT_FALSE(image.Empty());
        const test_support::TempDir scratch("ui_gradient");
        image.SavePng(scratch / (baked ? "baked.png" : "live.png"));
        // The samples are the middle of the 180 by 320 image, its top or bottom corner at x = 0,
        // and the side edge at half height, where the width-fitted radius ends.
        const auto centre = image.At(90, 160), corner = image.At(0, 0), edge = image.At(0, 160);
        // 0.9 * 255 = 229.5 and 0.7 * 255 = 178.5, so the tolerances absorb rounding and the fact
        // that a sampled pixel is not exactly at the centre or the edge.
        EXPECT_NEAR(centre.r, 229, 3) << baked;  // 0.9 grey
        EXPECT_EQ(centre.r, centre.g);
        EXPECT_EQ(centre.g, centre.b);
        EXPECT_NEAR(edge.r, 179, 4) << baked;  // 0.7 grey at the width's half
        EXPECT_NEAR(corner.r, 179, 4) << baked;
        EXPECT_GT(centre.r, corner.r);
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u)
            << testing::PrintToString(log->Messages(engine::LogLevel::Error));
        // Removes this pass's camera before the next one starts. Without it the live camera would
        // still be in the scene while the baked pass draws.
        engine::scene::DestroyImmediate(&rig.camera->GetSceneObject());
    }
}

}  // namespace
