// Character faces and sight: emotions painted on each renderer's own material, frames cycling on game
// time, and the pupils' angle towards the dragging finger.
#include "LevelWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "level/Characters/Character.h"
#include "level/Characters/CharacterEmotionsController.h"
#include "level/Characters/SightController.h"
#include "level/Input/InputService.h"

namespace LevelTest {
namespace {

using namespace Sprocklet::Characters;
using Settings = CharacterEmotionsSettings;
using Part = CharacterEmotionObjectType;

// The tests compare these by shared pointer, so two textures of the same size still count as
// different.
std::shared_ptr<engine::render::Texture2D> Texture(int size) {
    return std::make_shared<engine::render::Texture2D>(size, size);
}

// Both renderers start on one shared material. That is the setup in which painting the wrong
// material would show, since a change to the shared one would reach the eyes and the mouth alike.
class FaceTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        SceneObject& object = SceneObject::Create("Face");
        // The face is kept inactive until the controller has its renderer lists, which it needs
        // before any emotion can be painted.
        object.SetActive(false);
        eyes = &object.CreateChild("Eyes").AddComponent<engine::render::MeshRenderer>();
        mouth = &object.CreateChild("Mouth").AddComponent<engine::render::MeshRenderer>();
        shared = std::make_shared<engine::render::Material>("Character/Face");
        eyes->SetSharedMaterial(shared);
        mouth->SetSharedMaterial(shared);
        face = &object.AddComponent<CharacterEmotionsController>();
        // Only Eyes and Mouth get a renderer. Part::Brows is left out, so a Brows entry in an
        // emotion has nothing to paint.
        face->emotionsObjects.Add(Part::Eyes, {eyes});
        face->emotionsObjects.Add(Part::Mouth, {mouth});
        object.SetActive(true);
    }
    // Builds one mouth frame; the delay is how long it stays up before the next one replaces it.
    static Settings::SpriteSwitchSettings Frame(std::shared_ptr<engine::render::Texture2D> texture, float delay) {
        Settings::SpriteSwitchSettings frame;
        frame.emotionObjectType = Part::Mouth;
        frame.sprite = std::move(texture);
        frame.switchDelay = delay;
        return frame;
    }
    // Reads the renderer's own material and not the shared one, so it sees what was painted on
    // this mouth alone.
    std::shared_ptr<engine::render::Texture> MouthTexture() { return mouth->GetMaterial()->MainTexture(); }

    engine::render::MeshRenderer* eyes = nullptr;
    engine::render::MeshRenderer* mouth = nullptr;
    std::shared_ptr<engine::render::Material> shared;
    CharacterEmotionsController* face = nullptr;
};

TEST_F(FaceTest, AStillEmotionPaintsEachPartOnItsOwnMaterial) {
    auto settings = std::make_shared<Settings>();
    const auto pupil = Texture(1), eyelid = Texture(2), eyeball = Texture(3), smile = Texture(4);
    // The eyes entry fills the pupil, eyelid and eyeball textures and leaves the main one null,
    // while the mouth entry does the reverse. The Brows entry names a part without a renderer and
    // has to be passed over without disturbing the other two.
    settings->emotionsSettings.Add(EmotionType::Happy1, {{Part::Eyes, nullptr, pupil, eyelid, eyeball},
                                                         {Part::Mouth, smile, nullptr, nullptr, nullptr},
                                                         {Part::Brows, smile, nullptr, nullptr, nullptr}});
    face->SetSettings(settings);
    face->ShowEmotion(EmotionType::Happy1);
    EXPECT_EQ(eyes->GetMaterial()->GetTexture("_Pupil_tex"), pupil);
    EXPECT_EQ(eyes->GetMaterial()->GetTexture("_Eyelid_tex"), eyelid);
    EXPECT_EQ(eyes->GetMaterial()->GetTexture("_Eyeball_tex"), eyeball);
    EXPECT_EQ(MouthTexture(), smile);
    EXPECT_EQ(shared->MainTexture(), nullptr);  // the template's material is untouched
    EXPECT_TRUE(face->PlayingAnimations().empty());
}

TEST_F(FaceTest, FramesCycleInOrderOnGameTimeAndAnAnimatedOnlyEmotionKeepsTheStillParts) {
    auto settings = std::make_shared<Settings>();
    const auto still = Texture(9);
    settings->emotionsSettings.Add(EmotionType::Happy1, {{Part::Mouth, still, nullptr, nullptr, nullptr}});
    const auto f0 = Texture(1), f1 = Texture(2), f2 = Texture(3);
    // Three animation entries lead to a single playing one, because an entry needs both a renderer
    // for its part and at least one frame.
    settings->emotionsAnimations.Add(EmotionType::Angry1,
                                     {{Part::Mouth, {Frame(f0, 0.5f), Frame(f1, 0.5f), Frame(f2, 0.5f)}, false},
                                      {Part::Brows, {Frame(f0, 0.5f)}, false},  // no brows renderer: skipped
                                      {Part::Eyes, {}, false}});                // no frames: skipped
    face->SetSettings(settings);
    face->ShowEmotion(EmotionType::Happy1);
    const auto eyesBefore = eyes->GetMaterial()->GetTexture("_Pupil_tex");
    // Angry1 has animations but no still entry, so switching to it must leave the eyes as they
    // were.
    face->ShowEmotion(EmotionType::Angry1);
    ASSERT_EQ(face->PlayingAnimations().size(), 1u);
    EXPECT_EQ(eyes->GetMaterial()->GetTexture("_Pupil_tex"), eyesBefore);
    std::vector<std::shared_ptr<engine::render::Texture>> seen;
    Advance(0.125);  // samples in the middle of each quarter second
    for (int i = 0; i < 8; ++i) {
        seen.push_back(MouthTexture());
        Advance(0.25);
    }
    // Samples at 0.125 and 0.375 s show f0, at 0.625 and 0.875 s f1, and at 1.125 and 1.375 s f2.
    // The cycle is 1.5 s long, so the samples at 1.625 and 1.875 s show f0 again.
    EXPECT_EQ(seen, (std::vector<std::shared_ptr<engine::render::Texture>>{f0, f0, f1, f1, f2, f2, f0, f0}));
    // The loop ended at 2.125 s, which is 0.625 s into the second cycle and so on f1. If the
    // frames ran on unscaled time, two more seconds would reach 4.125 s, or 1.125 s into the third
    // cycle, and show f2.
    engine::Time::SetTimeScale(0.f);
    Advance(2.0);
    EXPECT_EQ(MouthTexture(), f1);  // at 2.125 s the second frame, and there it stays
}

TEST_F(FaceTest, WithoutSettingsAnEmotionOnlyStopsTheAnimations) {
    auto settings = std::make_shared<Settings>();
    settings->emotionsAnimations.Add(EmotionType::Angry1, {{Part::Mouth, {Frame(Texture(1), 0.5f)}, false}});
    face->SetSettings(settings);
    face->ShowEmotion(EmotionType::Angry1);
    ASSERT_EQ(face->PlayingAnimations().size(), 1u);
    // With null settings and a type that has no face data there is no emotion to show, yet the
    // running mouth animation must still end. The stop therefore cannot depend on finding a
    // replacement.
    face->SetSettings(nullptr);
    face->characterType = ::CharacterType::Catgirl;  // the characters data has no face for it
    face->ShowEmotion(EmotionType::Happy1);
    EXPECT_TRUE(face->PlayingAnimations().empty());
}

class SightTest : public LevelWorld {
protected:
    // Builds a character with one pupil renderer and returns its sight controller. The pupil
    // member is overwritten on each call, so Angle() reads the character made last.
    SightController& MakeEyes(SpawnSide side) {
        SceneObject& object = SceneObject::Create("Character");
        object.SetActive(false);
        auto& character = object.AddComponent<Character>();
        // The side is set while the object is still inactive, because it decides whether the sight
        // counts as flipped.
        character.SetSide(side);
        auto& sight = object.AddComponent<SightController>();
        SceneObject& center = object.CreateChild("EyesCenter");
        // With the eyes at the world origin, a finger's world position is also its direction from
        // the eyes.
        center.GetTransform().SetPosition({0.f, 0.f, 0.f});
        sight.eyesCenter = &center.GetTransform();
        pupil = &center.AddComponent<engine::render::MeshRenderer>();
        pupil->SetSharedMaterial(std::make_shared<engine::render::Material>("Character/Pupil"));
        sight.eyePupilRenderers = {pupil};
        object.SetActive(true);
        Step();
        return sight;
    }
    // Drag events carry 2D screen points, so the depth of the projected point is dropped.
    engine::Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    float Angle() { return pupil->GetMaterial()->GetFloat("_RotationAngle"); }

    engine::render::MeshRenderer* pupil = nullptr;
};

TEST_F(SightTest, ThePupilsFollowTheDraggingFingerAndResetWhenTheDragEnds) {
    // ScreenOf projects through this camera, so the expected angles hold only if the controller
    // measures with the same one.
    camera->SetMainCamera(true);
    struct Case {
        SpawnSide side;
        Vector3 finger;
        float angle;
    };
    // For the left side the angle is 360 towards -x, 90 downwards and 270 upwards. Flipping
    // mirrors only the horizontal direction, so -x becomes 180 on the right side while up and down
    // keep their values. The full turn is reported as 360; a result of 0 would fail the tolerance.
    const Case cases[] = {{SpawnSide::Left, {-5.f, 0.f, 0.f}, 360.f}, {SpawnSide::Right, {-5.f, 0.f, 0.f}, 180.f},
                          {SpawnSide::Left, {0.f, 5.f, 0.f}, 270.f},  {SpawnSide::Right, {0.f, 5.f, 0.f}, 270.f},
                          {SpawnSide::Left, {0.f, -5.f, 0.f}, 90.f},  {SpawnSide::Right, {0.f, -5.f, 0.f}, 90.f}};
    for (const Case& c : cases) {
        SightController& sight = MakeEyes(c.side);
        EXPECT_EQ(sight.IsFlipped(), c.side == SpawnSide::Right);
        EXPECT_NEAR(sight.AngleTo(ScreenOf(c.finger)), c.angle, 0.01f) << c.finger.x << " " << c.finger.y;
        // The character of each case is removed at once, so it is gone before the next one is
        // built.
        engine::scene::DestroyImmediate(&sight.GetSceneObject());
    }

    SightController& sight = MakeEyes(SpawnSide::Left);
    auto input = Hub().Input();
    input->OnDrag().Raise(Sprocklet::Input::PointerEventData{ScreenOf({0.f, -5.f, 0.f}), {}});
    EXPECT_NEAR(Angle(), 90.f, 0.01f);
    input->OnDragEnd().Raise(Sprocklet::Input::PointerEventData{});
    // The reset is an exact 0, unlike the 90 the drag had just set, so the old direction does not
    // linger.
    EXPECT_EQ(Angle(), 0.f);
    // sight and pupil both dangle from here on, so nothing after this reads either of them.
    engine::scene::DestroyImmediate(&sight.GetSceneObject());
    input->OnDrag().Raise(
        Sprocklet::Input::PointerEventData{ScreenOf({0.f, 5.f, 0.f}), {}});  // a destroyed character no longer listens
}

}  // namespace
}  // namespace LevelTest
