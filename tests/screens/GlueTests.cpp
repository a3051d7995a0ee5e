// Small scene glue the templates carry: the older popups' static events, the game's button scale
// feedback, theme containers and the one-shot animation helpers.
#include <gtest/gtest.h>

#include <vector>

#include "ScreensTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/events/PointerEventData.h"
#include "level/Controllers/ThemeBasedBlueprintContainer.h"
#include "screens/Gui/Buttons/ButtonScaleBehaviour.h"
#include "screens/Gui/Glue/AnimationHelpers.h"
#include "screens/Gui/Glue/Spinner.h"
#include "screens/Gui/Popups/PopupBase.h"

using namespace screenstest;
using Vexo::Gui::PopupBase;
using Vexo::Gui::PopupType;

// These tests put small components into a bare world and step it by hand, because much of their
// behaviour depends on whether a frame has passed. Objects are mostly built inactive, given their
// fields and then activated, so that waking code finds them complete. Some effects come at once on
// activation or on a call, others only with the next frame, and the steps between the checks tell
// the two apart.
TEST(PopupBaseEvents, ASettingsPopupAnnouncesItsFirstFrameAndItsDestruction) {
    HubWorld w;
    std::vector<std::pair<char, PopupType>> seen;
    // The popup events are static and outlive this test. The handlers are tied to an anchor
    // declared after the vector they write to, so it is destroyed first.
    engine::LifetimeAnchor anchor;
    const engine::Owner owner = anchor.GetOwner();
    PopupBase::OnShowPopup().Add(owner, [&](PopupType t) { seen.push_back({'s', t}); });
    PopupBase::OnClosePopup().Add(owner, [&](PopupType t) { seen.push_back({'c', t}); });

    SceneObject& object = UiObject("Popup");
    object.SetActive(false);
    object.AddComponent<PopupBase>().SetPopupType(PopupType::Settings);
    object.SetActive(true);
    EXPECT_TRUE(seen.empty()) << "nothing before the first frame";
    w.world.Step(1, 0.01f);
    // The size is asserted before the element is read, so a missing event ends the test instead of
    // indexing an empty vector.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair('s', PopupType::Settings));
    w.world.Step(2, 0.01f);
    EXPECT_EQ(seen.size(), 1u) << "the first frame only";
    engine::scene::DestroyImmediate(&object);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], std::make_pair('c', PopupType::Settings));
}

namespace {

std::shared_ptr<Sprocklet::Data::ScaleData> Scale(float scale, float duration) {
    auto data = std::make_shared<Sprocklet::Data::ScaleData>();
    data->scale = engine::Vector3(scale, scale, scale);
    data->duration = duration;
    data->ease = engine::anim::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
    return data;
}

// Needs a world to exist first, since its object is created in the member initializer. It sets no
// data for pointer down, which the press test below relies on.
struct BreathingButton {
    SceneObject& object = UiObject("Button");
    engine::ui::Button* button = nullptr;
    ButtonScaleBehaviour* scale = nullptr;
    BreathingButton() {
        object.SetActive(false);
        button = &object.AddComponent<engine::ui::Button>();
        scale = &object.AddComponent<ButtonScaleBehaviour>();
        scale->scaleUpIdleData = Scale(1.2f, 0.5f);
        scale->scaleDownIdleData = Scale(1.f, 0.5f);
        scale->pointerUpScaleData = Scale(1.f, 0.1f);
        scale->enableIdleAnimation = true;
        object.SetActive(true);
    }
    // One axis is enough, as all the scale data here is uniform.
    float Size() const { return object.GetTransform().LocalScale().x; }
};

}  // namespace

TEST(ButtonScaleBehaviour, ANonInteractableButtonStopsBreathingWithinAFrameAndStartsAgain) {
    HubWorld w;
    BreathingButton b;
    EXPECT_EQ(b.scale->CurrentState(), ButtonScaleBehaviour::ButtonScaleState::AnimatingIdle);
    w.AdvanceTo(0.25);
    // Half of the upward move has passed, so the size is about 1.1, well above this bound.
    EXPECT_GT(b.Size(), 1.05f);
    b.button->SetInteractable(false);
    // Interactability is noticed during a frame, so the state changes after this step and not
    // inside SetInteractable.
    w.world.Step(1, 0.01f);
    EXPECT_EQ(b.scale->CurrentState(), ButtonScaleBehaviour::ButtonScaleState::None);
    // The button freezes at the size it had reached; it is not returned to 1.
    const float stopped = b.Size();
    w.AdvanceTo(0.5);
    EXPECT_FLOAT_EQ(b.Size(), stopped) << "no breathing";
    b.button->SetInteractable(true);
    w.world.Step(1, 0.01f);
    EXPECT_EQ(b.scale->CurrentState(), ButtonScaleBehaviour::ButtonScaleState::AnimatingIdle);
    w.AdvanceTo(0.7);
    EXPECT_NE(b.Size(), stopped);
}

TEST(ButtonScaleBehaviour, APressWithoutPressDataStopsTheIdleLoopAndAReleaseStartsItAgain) {
    HubWorld w;
    BreathingButton b;
    w.AdvanceTo(0.25);
    engine::ui::PointerEventData data;
    b.scale->OnPointerDown(data);
    // No frame is needed here: without press data the idle loop ends inside the call and the size
    // holds where it was.
    EXPECT_EQ(b.scale->CurrentState(), ButtonScaleBehaviour::ButtonScaleState::None);
    const float pressed = b.Size();
    w.AdvanceTo(0.45);
    EXPECT_FLOAT_EQ(b.Size(), pressed);
    b.scale->OnPointerUp(data);
    EXPECT_EQ(b.scale->CurrentState(), ButtonScaleBehaviour::ButtonScaleState::AnimatingPointerUp);
    // The release began at 0.45 and its data lasts 0.1, so it ends near 0.55 and the idle loop is
    // running again by 0.6.
    w.AdvanceTo(0.6);
    EXPECT_EQ(b.scale->CurrentState(), ButtonScaleBehaviour::ButtonScaleState::AnimatingIdle);
}

TEST(ButtonScaleBehaviour, BlockingTheIdleLoopOrDisablingTheFeedbackStopsIt) {
    HubWorld w;
    BreathingButton b;
    // Unlike interactability, blocking and enabling act at once, so the states are checked without
    // a step between.
    b.scale->SetIsIdleBlocked(true);
    EXPECT_EQ(b.scale->CurrentState(), ButtonScaleBehaviour::ButtonScaleState::None);
    b.scale->SetIsIdleBlocked(false);
    EXPECT_EQ(b.scale->CurrentState(), ButtonScaleBehaviour::ButtonScaleState::AnimatingIdle);
    b.scale->SetIsEnabled(false);
    EXPECT_FALSE(b.scale->InteractionActive());
    EXPECT_EQ(b.scale->CurrentState(), ButtonScaleBehaviour::ButtonScaleState::None);
}

TEST(SceneGlue, ThemeContainerAnswersNoneForAThemeWithoutAPair) {
    ThemeBasedBlueprintContainer container;
    auto node = std::shared_ptr<SceneObject>(SceneObject::CreateDetached("Car"));
    container.themeObjects.push_back({Vexo::Services::ThemeType::None, node});
    EXPECT_EQ(container.GetObjectByThemeType(Vexo::Services::ThemeType::None), node);
    // Theme 1 has no pair in the list. The lookup answers null and does not fall back to the
    // object stored for None.
    EXPECT_EQ(container.GetObjectByThemeType(static_cast<Vexo::Services::ThemeType>(1)), nullptr);
}

TEST(SceneGlue, ARandomizerWithoutEmotionsOnlySetsTheAnimatorParameter) {
    HubWorld w;
    auto controller = std::make_shared<engine::anim::RuntimeAnimatorController>();
    engine::anim::AnimatorControllerParameter idle;
    idle.name = "Idle";
    idle.type = engine::anim::AnimatorControllerParameterType::Int;
    controller->parameters.push_back(idle);
    controller->states.emplace_back();
    controller->states.back().name = "Base";
    SceneObject& object = SceneObject::Create("Character");
    object.SetActive(false);
    auto& animator = object.AddComponent<engine::anim::Animator>();
    animator.SetController(controller);
    auto& randomizer = object.AddComponent<CharacterUiAnimationRandomizer>();
    randomizer.characterAnimator = engine::Ref<engine::anim::Animator>(&animator);
    // With a single candidate the random pick can only be 7, which makes the result exact.
    randomizer.randomValues = {7};
    randomizer.propertyName = "Idle";
    // The emotions controller is present but given no emotions, so the randomizer must cope with
    // an empty set and still write the parameter.
    randomizer.characterEmotions = engine::Ref<Sprocklet::Characters::CharacterEmotionsController>(
        &object.AddComponent<Sprocklet::Characters::CharacterEmotionsController>());
    object.SetActive(true);
    // Read without a step: the value is written as the object becomes active.
    EXPECT_EQ(animator.GetInteger("Idle"), 7);
}

TEST(SceneGlue, SpinnerParticleColourAndEffectStarter) {
    HubWorld w;
    SceneObject& spin = SceneObject::Create("Spinner");
    spin.AddComponent<Spinner>().speed = 10.f;
    w.world.Step(3, 0.01f);
    // Speed is counted in degrees per frame: three frames at 10 make 30. Counted per second, three
    // steps of 0.01 would give only 0.3.
    EXPECT_NEAR(spin.GetTransform().LocalEulerAngles().z, 30.f, 1e-3f);

    SceneObject& effect = SceneObject::Create("Effect");
    auto& particles = effect.AddComponent<engine::render::ParticleSystem>();
    engine::anim::Gradient gradient;
    gradient.SetKeys({{engine::Color(1.f, 0.f, 0.f, 1.f), 0.f}, {engine::Color(0.f, 0.f, 1.f, 1.f), 1.f}},
                     {{1.f, 0.f}, {1.f, 1.f}});
    effect.AddComponent<ParticlesColorSetter>().SetGradient(gradient);
    EXPECT_EQ(particles.ColorOverLifetime().color.mode, engine::render::ParticleSystemGradientMode::Gradient);

    auto vfx = std::shared_ptr<SceneObject>(SceneObject::CreateDetached("Vfx"));
    // Playing on awake is switched off, so the effect can be running later only because the
    // starter began it.
    vfx->AddComponent<engine::render::ParticleSystem>().Main().playOnAwake = false;
    SceneObject& starterObject = SceneObject::Create("Starter");
    starterObject.SetActive(false);
    auto& starter = starterObject.AddComponent<AnimatorVfxStarter>();
    starter.vfxBlueprint = vfx;
    starterObject.SetActive(true);
    // The starter has its own particle system as soon as it is activated, before any frame.
    ASSERT_NE(starter.Vfx(), nullptr);
    w.world.Step(1, 0.01f);
    EXPECT_FALSE(starter.Vfx()->IsPlaying());
    // The flag is a one-shot request: the next frame plays the effect and clears it, so a new
    // start needs the flag set again.
    starter.isReady = true;
    w.world.Step(1, 0.01f);
    EXPECT_TRUE(starter.Vfx()->IsPlaying());
    EXPECT_FALSE(starter.isReady);
}
