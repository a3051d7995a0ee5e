// The kit's small helpers: sprites from links, colour text, sortedness, the one-shot event relay,
// the animator show/hide guard, the safe-area fitter, the effect restarter, the rotator and the
// factor animation.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/device/DesktopDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/ScreenWorld.h"
#include "tests/support/World.h"
#include "ui/UiKit/Helpers/AnimationEventsListener.h"
#include "ui/UiKit/Helpers/ExtensionMethods.h"
#include "ui/UiKit/Helpers/FactorAnimation.h"
#include "ui/UiKit/Helpers/Rotator.h"
#include "ui/UiKit/Helpers/SafeArea.h"
#include "ui/UiKit/Helpers/ScreenAnimations.h"
#include "ui/UiKit/Helpers/VfxPrewarm.h"

namespace {

using engine::scene::SceneObject;
using Modules::General::HelperClasses::AssetLink;
using namespace Modules::UiKit;

TEST(ExtensionMethods, GetSpriteKeepsSpritesWrapsTexturesAndRefusesOtherAssets) {
    engine::testing::World world;
    AssetLink textureLink(std::string("Assets/Resources/Tests/Render/Swatch.png"));
    auto wrapped = ExtensionMethods::GetSprite(textureLink);
    ASSERT_NE(wrapped, nullptr);
    const auto texture = textureLink.GetAsset<engine::render::Texture2D>();
    ASSERT_NE(texture, nullptr);
    // The sprite must wrap the very texture the link resolves to, not a copy, and its rectangle
    // must cover that whole texture.
    EXPECT_EQ(wrapped->GetTexture(), texture);
    EXPECT_EQ(wrapped->Rect(),
              engine::Rect(0.f, 0.f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())));
    EXPECT_EQ(wrapped->NormalizedPivot(), engine::Vector2(0.5f, 0.5f));

    // An asset that is already a sprite comes back as the same object, so no second sprite is made
    // around its texture.
    auto sprite = engine::render::Sprite::Create(std::make_shared<engine::render::Texture2D>(2, 2));
    EXPECT_EQ(ExtensionMethods::SpriteOf(engine::ObjectPtr::From(sprite)), sprite);
    EXPECT_EQ(ExtensionMethods::SpriteOf({}), nullptr);

    AssetLink clipLink(std::string("Assets/Resources/Sounds/click.wav"));
    // Asserts that the clip really loads. The null sprite on the next line then comes from the
    // asset's type and not from a failed load.
    ASSERT_NE(clipLink.GetAsset<engine::audio::AudioClip>(), nullptr);
    EXPECT_EQ(ExtensionMethods::GetSprite(clipLink), nullptr);
    AssetLink missing(std::string("Assets/Resources/Tests/Render/NoSuchFile.png"));
    EXPECT_EQ(ExtensionMethods::GetSprite(missing), nullptr);

    // Starts as a non-null sprite, so the later null check shows that the callback really
    // delivered null rather than leaving the variable untouched.
    std::shared_ptr<engine::render::Sprite> fromAsync = sprite;
    bool called = false;
    ExtensionMethods::GetSpriteAsync(clipLink, [&](std::shared_ptr<engine::render::Sprite> s) {
        called = true;
        fromAsync = std::move(s);
    });
    EXPECT_TRUE(called);  // a loaded link answers at once, with null for a clip
    EXPECT_EQ(fromAsync, nullptr);

    // An icon left unset in a template: no GUID, no path.
    engine::CaptureLog log;
    AssetLink unset;
    EXPECT_EQ(ExtensionMethods::GetSprite(unset), nullptr);
    // Both variables are reset, because the clip case above has already left them at null and
    // true, and the checks below would pass without any callback.
    fromAsync = sprite;
    called = false;
    ExtensionMethods::GetSpriteAsync(unset, [&](std::shared_ptr<engine::render::Sprite> s) {
        called = true;
        fromAsync = std::move(s);
    });
    // The callback has to run even when there is nothing to load, so a caller waiting for an
    // answer is not left hanging.
    EXPECT_TRUE(called);
    EXPECT_EQ(fromAsync, nullptr);
    // Only the presence of some log entry is required here, not its level or its text.
    EXPECT_FALSE(log.Sink().Entries().empty());
}

TEST(ExtensionMethods, ColorWritesRoundedChannelsAndSetAlphaKeepsTheColour) {
    // Each channel becomes two hex digits in the order red, green, blue, alpha. In the second case
    // 0.2 * 255 = 51 = 0x33.
    EXPECT_EQ(ExtensionMethods::Color("Hi", engine::Color(1.f, 0.f, 0.f, 1.f)), "<color=#FF0000FF>Hi</color>");
    // 0.5 * 255 = 127.5 rounds to 128 = 0x80.
    EXPECT_EQ(ExtensionMethods::Color("x", engine::Color(0.f, 1.f, 0.2f, 0.5f)), "<color=#00FF3380>x</color>");

    engine::testing::World world;
    auto& image = SceneObject::Create("Image").AddComponent<engine::ui::Image>();
    image.SetColor(engine::Color(0.1f, 0.2f, 0.3f, 1.f));
    ExtensionMethods::SetAlpha(image, 0.25f);
    EXPECT_EQ(image.GetColor(), engine::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

TEST(ExtensionMethods, IsSortedComparesNeighbours) {
    // The comparer follows the usual sign convention, negative when a comes before b. Equal
    // neighbours give 0 and still count as sorted, as {1, 2, 2, 5} shows, while in {1, 3, 2} the
    // pair 3 and 2 gives 1.
    const auto compare = [](int a, int b) { return a - b; };
    struct Case {
        std::vector<int> list;
        bool sorted;
    };
    for (const Case& c :
         {Case{{}, true}, Case{{7}, true}, Case{{1, 2, 2, 5}, true}, Case{{1, 3, 2}, false}, Case{{2, 1}, false}})
        EXPECT_EQ(ExtensionMethods::IsSorted(c.list, compare), c.sorted) << testing::PrintToString(c.list);
}

TEST(AnimationEventsListener, EachListenerRunsOnceOnTheNextEventOnly) {
    engine::testing::World world;
    auto& relay = SceneObject::Create("Relay").AddComponent<AnimationEventsListener>();
    int a = 0, b = 0;
    // The listeners are named objects because the relay must recognise the same one again, both to
    // refuse a duplicate and to remove it.
    AnimationEventsListener::Listener first([&] { ++a; });
    AnimationEventsListener::Listener second([&] { ++b; });
    relay.AnimationEvent();  // nothing registered: nothing runs
    relay.AddListener(first);
    relay.AddListener(first);  // no duplicate
    relay.AddListener(second);
    relay.RemoveListener(second);
    // Of three additions the repeated one is refused and the second listener is removed, so one
    // remains.
    EXPECT_EQ(relay.ListenerCount(), 1u);
    relay.AnimationEvent();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    relay.AnimationEvent();  // not added again
    EXPECT_EQ(a, 1);
    // Registration lasts for one event, so code that wants the next event as well has to add its
    // listener again.
    relay.AddListener(first);
    relay.AnimationEvent();
    EXPECT_EQ(a, 2);

    // A listener whose owner went away is dropped without running.
    auto& owner = SceneObject::Create("Owner").AddComponent<Rotator>();
    // Passing an owner ties the registration to that object's lifetime. The owner is destroyed
    // before the event, so b staying at 0 shows that the callback, which might refer to a dead
    // object, is not run.
    relay.AddListener(second, owner.GetOwner());
    engine::scene::DestroyImmediate(&owner.GetSceneObject());
    relay.AnimationEvent();
    EXPECT_EQ(b, 0);
}

TEST(ScreenAnimations, ASecondShowOrHideThrowsAndTheEventCallsBackOnce) {
    engine::testing::World world;
    auto& animations = SceneObject::Create("Screen").AddComponent<ScreenAnimations>();
    int shown = 0;
    ScreenAnimations* reported = nullptr;
    animations.Show([&](ScreenAnimations& self) {
        ++shown;
        reported = &self;
    });
    EXPECT_EQ(animations.CurrentState(), ScreenAnimations::State::Showing);
    EXPECT_THROW(animations.Show(nullptr), engine::InvalidOperationException);
    // Called by hand in place of the animation event, since this object has no animator. It ends
    // the Showing state and passes the component itself to the callback.
    animations.Animator_OnShow_Internal();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(reported, &animations);
    EXPECT_EQ(animations.CurrentState(), ScreenAnimations::State::None);
    animations.Animator_OnShow_Internal();  // the callback was taken
    EXPECT_EQ(shown, 1);

    // A null callback is accepted. The state still changes, which is why a second Hide throws,
    // while Show is allowed from the hiding state.
    animations.Hide(nullptr);
    EXPECT_THROW(animations.Hide(nullptr), engine::InvalidOperationException);
    EXPECT_NO_THROW(animations.Show(nullptr));   // a show may interrupt a hide
    EXPECT_TRUE(animations.Triggers().empty());  // no animator
}

TEST(SafeArea, AnchorsFollowTheSafeAreaAndAScreenWithoutSizeLeavesThem) {
    engine::render::testing::ScreenWorld screen(1000, 2000);
    // The anchors are the safe area divided by the screen size: the lower edge is 100 / 2000 =
    // 0.05 and the upper edge (100 + 1800) / 2000 = 0.95. The full width gives 0 and 1.
    screen.Device().SetSafeArea(engine::platform::ScreenRect{0.f, 100.f, 1000.f, 1800.f});
    SceneObject& object = SceneObject::Create("Safe");
    auto& rect = object.UseTransform<engine::ui::RectTransform>();
    auto& safe = object.AddComponent<SafeArea>();  // fits when enabled
    EXPECT_EQ(rect.AnchorMin(), engine::Vector2(0.f, 0.05f));
    EXPECT_EQ(rect.AnchorMax(), engine::Vector2(1.f, 0.95f));

    // With a zero screen size the division has no usable result, so the fitter must keep the
    // previous anchors and log one warning.
    screen.SetScreen(0, 0);
    engine::CaptureLog log;
    safe.ApplySafeArea(engine::Rect(0.f, 0.f, 10.f, 10.f));
    EXPECT_EQ(rect.AnchorMin(), engine::Vector2(0.f, 0.05f));
    EXPECT_EQ(rect.AnchorMax(), engine::Vector2(1.f, 0.95f));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1u);
}

TEST(VfxPrewarm, RestartsItsLoopingEffectOnTheFirstFrameAndIgnoresAMissingOne) {
    engine::testing::World world;
    SceneObject& object = SceneObject::Create("Effect");
    auto& particles = object.AddComponent<engine::render::ParticleSystem>();
    // Looping is switched off and the effect stopped first, so the states checked after the step
    // must come from VfxPrewarm.
    particles.Main().loop = false;
    particles.Stop();
    auto& prewarm = object.AddComponent<VfxPrewarm>();
    prewarm.usePrewarm = true;
    world.Step();
    EXPECT_TRUE(particles.Main().loop);
    EXPECT_TRUE(particles.Main().prewarm);
    EXPECT_TRUE(particles.IsPlaying());

    // This object has no particle system, so the component must get through its first frame
    // without one.
    SceneObject::Create("Bare").AddComponent<VfxPrewarm>();
    EXPECT_NO_THROW(world.Step());
}

TEST(Rotator, TurnsBySpeedTimesScaledFrameTime) {
    engine::testing::World world;
    auto& rotator = SceneObject::Create("Spinner").AddComponent<Rotator>();
    rotator.speed = {0.f, 0.f, 90.f};
    // 30 steps of 1/60 second make 0.5 seconds, and 90 degrees per second for that time gives 45
    // degrees.
    world.Step(30, 1.f / 60.f);
    EXPECT_NEAR(rotator.GetTransform().LocalEulerAngles().z, 45.f, 0.01f);
}

TEST(FactorAnimation, PlaysReversedUnderItsIdAndCallsBackAtTheEnd) {
    engine::testing::World world;
    FactorAnimation animation;
    animation.beginValue = 2.f;
    animation.endValue = 4.f;
    animation.duration = 1.f;
    animation.SetDelay(0.5f);
    // Time covers the whole run including the delay: 0.5 + 1 = 1.5.
    EXPECT_FLOAT_EQ(animation.Time(), 1.5f);
    float value = 0.f;
    bool done = false;
    // The last argument reverses the run, so it goes from endValue 4 down to beginValue 2.
    animation.Play(
        engine::Owner::Global(), [&](float v) { value = v; }, "factor", [&] { done = true; }, true);
    // After 0.4 of the 0.5 seconds of delay the setter has not run, since value is still 0 and not
    // 4. The tween can nevertheless already be found by its id.
    world.Advance(0.4);
    EXPECT_FLOAT_EQ(value, 0.f);  // still in its delay
    EXPECT_TRUE(engine::tween::IsTweening("factor"));
    // The total of 1.6 seconds passes the full 1.5, so the value rests exactly on 2 and the end
    // callback has run.
    world.Advance(1.2);
    EXPECT_FLOAT_EQ(value, 2.f);
    EXPECT_TRUE(done);

    FactorAnimation copy;
    copy.loop = true;
    copy.SetupData(animation);
    EXPECT_EQ(copy.beginValue, 2.f);
    EXPECT_EQ(copy.endValue, 4.f);
    EXPECT_EQ(copy.delay, 0.5f);
    EXPECT_TRUE(copy.loop);  // loop settings are not copied
}

}  // namespace
