// The shipped consent window, loaded from the game's content through the shipped settings and
// accepted with a scripted touch routed by the event system.
#include <string>

#include "ConsentFixture.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputDevice.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"

namespace consenttest {
namespace {

using engine::platform::Preferences;

// The registration files the window template names types from.
void EnsureUiTypes() {
    using engine::TypeRegistry;
    TypeRegistry::EnsureRegistered<engine::ui::Canvas>();
    TypeRegistry::EnsureRegistered<engine::ui::Button>();
    TypeRegistry::EnsureRegistered<engine::ui::Selectable>();
    TypeRegistry::EnsureRegistered<engine::ui::GraphicRaycaster>();
    TypeRegistry::EnsureRegistered<engine::ui::EventSystem>();
    TypeRegistry::EnsureRegistered<engine::render::TextAnchor>();
}

// The centre of an object's rectangle in screen pixels (an overlay canvas draws in screen pixels).
engine::Vector2 ScreenCentre(engine::scene::SceneObject& object) {
    const auto corners = object.GetComponent<engine::ui::RectTransform>()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2.f, (corners[0].y + corners[2].y) / 2.f};
}

// Plays a press and release at `at` and steps frames until the script has been delivered.
void Tap(ConsentEnv& env, engine::Vector2 at) {
    const std::string x = std::to_string(at.x), y = std::to_string(at.y);
    auto device =
        engine::input::ScriptedInputDevice::Parse("0 down " + x + " " + y + "\n0.05 up " + x + " " + y + "\n");
    engine::input::Input::SetDevice(device);
    for (int i = 0; i < 100 && !device->IsFinished(); ++i) env.world->Step(1, 1.f / 60.f);
    env.world->Step(1, 1.f / 60.f);
    engine::input::Input::SetDevice(nullptr);
}

TEST(ShippedConsentWindow, ATouchOnAcceptStoresConsentAndGoesOn) {
    EnsureUiTypes();
    ConsentEnv env("shipped");
    engine::content::ContentPaths::SetRoot(std::string(GAME_SOURCE_DIR) + "/content");
    engine::scene::SceneObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();

    UserConsentManager& manager = env.Manager(false);
    ASSERT_NE(manager.Settings(), nullptr);
    ASSERT_NE(manager.Settings()->PopupBlueprint(), nullptr) << env.LogText();
    int confirmed = 0;
    // The shipped endpoint is empty: no country, so consent is asked for.
    manager.HandleGdpr([&] {
        ++confirmed;
        EXPECT_EQ(Preferences::GetInt("cons"), 1) << "stored before the game goes on";
    });
    ASSERT_TRUE(env.StepUntil([&] { return env.Window() != nullptr; })) << env.LogText();
    env.world->Step(1);  // layout settles before the touch
    GDPRWindowController* window = env.Window();
    const WindowParts parts(window->GetSceneObject());
    EXPECT_EQ(parts.Label("Panel/Header").Text(), "Your privacy") << "the shipped English texts";
    EXPECT_EQ(confirmed, 0);

    // A touch on the dimmed background outside the panel does nothing.
    Tap(env, {540.f, 40.f});
    EXPECT_EQ(confirmed, 0);
    EXPECT_NE(env.Window(), nullptr);

    Tap(env, ScreenCentre(parts.Child("Panel/TermsButton")));
    EXPECT_EQ(env.device->opened, std::vector<std::string>{"https://example.com/terms"});
    EXPECT_NE(env.Window(), nullptr) << "the link leaves the window open";

    Tap(env, ScreenCentre(parts.Child("Panel/AcceptButton")));
    EXPECT_EQ(confirmed, 1) << env.LogText();
    EXPECT_EQ(Preferences::GetInt("cons"), 1);
    EXPECT_TRUE(manager.HasUserConsent());
    EXPECT_EQ(env.Window(), nullptr) << "the window is gone";
}

}  // namespace
}  // namespace consenttest
