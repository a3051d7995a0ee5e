/*
 * Drives the widgets with scripted pointer, wheel and key input and checks the state, visuals and
 * callbacks that result. Boxes are placed on a UiScreen by centre and size, then a script of timed
 * lines is played, or the world is stepped by hand where a test has to look in the middle of an
 * animation. Listeners append to local lists, which lets a test compare the order of notifications
 * as well as their number. The scroll tests share a fixture, and the last test checks the type
 * registry instead of behaviour.
 */
#include <gtest/gtest.h>

#include "EventTestSupport.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

namespace engine::ui {
namespace {

using testing::MakeChild;
using testing::UiScreen;

// Checks the fade part way, at its end and after release, so the step counts are tied to the
// durations: both are 0.1 s, and the press is held from 0 to 0.5 s.
TEST(Button, PressTintsAndScalesOnTheFrameClockAndReleaseRestores) {
    UiScreen ui;
    Image& image = ui.Box("Button", {540.f, 960.f}, {200.f, 200.f});
    auto& button = image.GetSceneObject().AddComponent<Button>();
    button.SetTargetGraphic(&image);
    button.SetTransition(Selectable::Transition::ColorTintAndScale);
    ColorBlock colors;
    colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1.f);
    colors.fadeDuration = 0.1f;
    button.SetColors(colors);
    button.SetPressedScale(0.9f);
    button.SetScaleDuration(0.1f);
    // The device is installed directly so that the frames can be stepped one by one below.
    input::Input::SetDevice(input::ScriptedInputDevice::Parse("0 down 540 960\n0.5 up 540 960\n"));
    ui.World().Step(1, 0.05f);  // pressed, and half way through the 0.1 s fade
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Pressed);
    const float mid = image.TintColor().r;
    // The red channel goes from 1 to 0.5, so half way it must lie strictly between them; the exact
    // curve is left open.
    EXPECT_LT(mid, 1.f);
    EXPECT_GT(mid, 0.5f);
    // Three more frames reach 0.2 s, past the end of the fade but well before the release.
    ui.World().Step(3, 0.05f);
    EXPECT_NEAR(image.TintColor().r, 0.5f, 1e-5f);
    EXPECT_NEAR(image.GetTransform().LocalScale().x, 0.9f, 1e-5f);
    EXPECT_EQ(image.GetColor(), Color::White());  // the authored colour is left alone
    // Ten frames run from 0.2 s to 0.7 s, leaving 0.2 s after the release for the 0.1 s return.
    ui.World().Step(10, 0.05f);                   // released at 0.5 s
    EXPECT_EQ(button.CurrentSelectionState(), Selectable::SelectionState::Normal);
    EXPECT_NEAR(image.TintColor().r, 1.f, 1e-5f);
    EXPECT_NEAR(image.GetTransform().LocalScale().x, 1.f, 1e-5f);
}

// The boxes are centred at x 200, 500 and 800, so each tap at 500 hits T1. The test goes through
// switching, a refused switch-off, an allowed one and the repair of a group with nothing on.
TEST(Toggle, AGroupKeepsOneOnUnlessItAllowsSwitchOff) {
    UiScreen ui;
    auto& group = ui.CanvasRect().GetSceneObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        Image& box = ui.Box("T" + std::to_string(i), {200.f + 300.f * static_cast<float>(i), 500.f}, {200.f, 200.f});
        Image& check =
            ui.Box("Check", {200.f + 300.f * static_cast<float>(i), 500.f}, {50.f, 50.f}, box.GetRectTransform());
        // The check image lies over the centre of its box, exactly where the taps land, so it is
        // taken out of the hit test.
        check.SetRaycastTarget(false);
        auto& t = box.GetSceneObject().AddComponent<Toggle>();
        t.SetCheckmark(&check);
        // T0 starts on. Setting this silently, before the listener is added, keeps the setup out
        // of the recorded changes.
        t.SetIsOnWithoutNotify(i == 0);
        t.SetGroup(&group);
        t.onValueChanged.AddListener(
            t.GetOwner(), [&changes, i](bool on) { changes.push_back("T" + std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    EXPECT_TRUE(toggles[0]->Checkmark()->IsEnabled());
    EXPECT_FALSE(toggles[1]->Checkmark()->IsEnabled());
    ui.Tap({500.f, 500.f});
    // The toggle going off reports before the one coming on.
    EXPECT_EQ(changes, (std::vector<std::string>{"T0-", "T1+"}));
    EXPECT_EQ(group.GetFirstActiveToggle(), toggles[1]);
    EXPECT_TRUE(toggles[1]->Checkmark()->IsEnabled());
    EXPECT_FALSE(toggles[0]->Checkmark()->IsEnabled());
    changes.clear();
    ui.Tap({500.f, 500.f});  // the only one on stays on
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(changes.empty());
    group.SetAllowSwitchOff(true);
    ui.Tap({500.f, 500.f});
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"T1-"}));
    group.SetAllowSwitchOff(false);
    group.EnsureValidState();
    // With nothing on and switching off forbidden again, the group has turned on its first toggle.
    EXPECT_EQ(group.GetFirstActiveToggle(), toggles[0]);
}

// Positions map linearly over the bar: x 340 gives (340 - 40) / 1000 = 0.3, which is 3 in the
// range 0 to 10. The later move to 1500 lies beyond the right end and is held at 10.
TEST(Slider, APressAndDragSetTheValueInWholeNumbersWithinRange) {
    UiScreen ui;
    Image& back = ui.Box("Slider", {540.f, 500.f}, {1000.f, 50.f});  // spans x 40..1040
    auto& slider = back.GetSceneObject().AddComponent<Slider>();
    RectTransform& fill = MakeChild(*back.GetRectTransform(), "Fill");
    slider.SetFillRect(&fill);
    slider.SetMinValue(0.f);
    slider.SetMaxValue(10.f);
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.onValueChanged.AddListener(slider.GetOwner(), [&](float v) { values.push_back(v); });
    ui.Play("0 down 340 500\n0.05 move 345 500\n0.1 move 1500 500\n0.15 up 1500 500\n");
    EXPECT_EQ(values, (std::vector<float>{3.f, 10.f}));  // 3.05 rounds to 3 (no change on the small move)
    // The fill shows the value through its anchor, which equals the normalized value: 1 at the
    // maximum, 0 at the minimum.
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 1.f);
    slider.SetValue(-4.f);
    EXPECT_FLOAT_EQ(slider.Value(), 0.f);
    EXPECT_FLOAT_EQ(fill.AnchorMax().x, 0.f);
    // Whole numbers must be off first, since 0.25 of the range is 2.5 and would be rounded.
    slider.SetWholeNumbers(false);
    slider.SetNormalizedValue(0.25f);
    EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
    slider.SetDirection(Slider::Direction::RightToLeft);
    // Reversed, the fill grows from the right edge, so its left anchor sits at 1 - 0.25.
    EXPECT_FLOAT_EQ(fill.AnchorMin().x, 0.75f);
}

// Sets up a vertical list whose content is 1200 high in a view of 400, which leaves 800 to scroll.
// The content's anchored y is therefore 0 at the top of the list and 800 at its end, the numbers
// the scroll tests check.
class ScrollFixture : public ::testing::Test {
protected:
    ScrollFixture() {
        Image& view = ui.Box("View", {540.f, 960.f}, {400.f, 400.f});
        scroll = &view.GetSceneObject().AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        content = &MakeChild(*view.GetRectTransform(), "Content");
        // Anchors and pivot lie on the view's top edge, so y 0 shows the start of the content and
        // a positive y moves it up.
        content->SetAnchorMin({0.f, 1.f});
        content->SetAnchorMax({1.f, 1.f});
        content->SetPivot({0.5f, 1.f});
        // The anchors already stretch across the view, so a width delta of 0 means the same width
        // as the view.
        content->SetSizeDelta({0.f, 1200.f});
        content->SetAnchoredPosition(Vector2::Zero());
        scroll->SetContent(content);
    }
    // A flick upwards: 10 frames of 30 px, then release.
    void Flick() {
        std::string script = "0 down 540 900\n";
        // Dividing by 60.0 keeps the times fractional; an integer division would make them all 0.
        // The view spans y 760 to 1160, so the last moves lie outside it and the drag has to carry
        // on there.
        for (int i = 1; i <= 10; ++i)
            script += std::to_string(i / 60.0) + " move 540 " + std::to_string(900 + 30 * i) + "\n";
        // The release comes one frame later at the last position, adding no movement of its own.
        script += std::to_string(11 / 60.0) + " up 540 1200\n";
        ui.Play(script);
    }
    UiScreen ui;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollFixture, InertiaCarriesTheContentOnAndElasticityBringsItBackInside) {
    Flick();
    const float released = content->AnchoredPosition().y;
    EXPECT_GT(scroll->Velocity().y, 0.f);
    ui.World().Step(10);
    EXPECT_GT(content->AnchoredPosition().y, released);  // still moving after the finger left
    // This leaves enough frames for the motion to die out, so the velocity can be compared with
    // exactly zero.
    ui.World().Step(600);
    EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
    EXPECT_NEAR(content->AnchoredPosition().y, 800.f, 1.f);  // sprang back to the end of the content
    // The normalized position runs the other way from the anchored y: 1 is the top and 0 is the
    // end.
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.f, 0.01f);
}

TEST_F(ScrollFixture, WithoutInertiaItStopsWhereReleasedAndClampedNeverLeavesTheContent) {
    scroll->SetInertia(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    int changes = 0;
    scroll->onValueChanged.AddListener(scroll->GetOwner(), [&](Vector2) { ++changes; });
    Flick();
    const float released = content->AnchoredPosition().y;
    ui.World().Step(30);
    // Any leftover velocity would have shifted the content during those 30 frames.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, released);
    EXPECT_GT(changes, 0);
    scroll->SetVerticalNormalizedPosition(1.f);  // the top
    EXPECT_NEAR(content->AnchoredPosition().y, 0.f, 0.01f);
    scroll->SetVerticalNormalizedPosition(0.f);
    EXPECT_NEAR(content->AnchoredPosition().y, 800.f, 0.01f);
    // Starts at the end already, so the 400 px drag has nowhere to take the content, and clamping
    // allows no overshoot even while dragging.
    ui.Play("0 down 540 900\n0.05 move 540 1300\n0.1 up 540 1300\n");  // further down than the end
    EXPECT_NEAR(content->AnchoredPosition().y, 800.f, 0.01f);
}

TEST_F(ScrollFixture, TheWheelOverTheViewScrollsBySensitivity) {
    scroll->SetScrollSensitivity(2.f);
    ui.Play("0 move 540 960\n0.02 scroll 0 -15\n");  // the wheel turned towards the user
    // 15 units times the sensitivity of 2, with the sign turned: a negative wheel delta moves the
    // content up.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 30.f);
    ui.Play("0 move 100 100\n0.02 scroll 0 -15\n");  // not over the view
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 30.f);
}

// Follows one field from focus through typing, deletion and submit to losing focus, so each step
// starts from the text and caret the one before left behind.
TEST(InputField, TypingEditingAndSubmit) {
    UiScreen ui;
    Image& box = ui.Box("Field", {540.f, 960.f}, {600.f, 100.f});
    auto& field = box.GetSceneObject().AddComponent<InputField>();
    Label& text = MakeChild(*box.GetRectTransform(), "Text").GetSceneObject().AddComponent<Label>();
    field.SetTextComponent(&text);
    field.SetCharacterLimit(6);
    std::vector<std::string> submitted, ended;
    field.onSubmit.AddListener(field.GetOwner(), [&](const std::string& s) { submitted.push_back(s); });
    field.onEndEdit.AddListener(field.GetOwner(), [&](const std::string& s) { ended.push_back(s); });
    ui.Tap({540.f, 960.f});
    ASSERT_TRUE(field.IsFocused());
    EXPECT_EQ(ui.Events().CurrentSelectedGameObject(), &box.GetSceneObject());
    ui.Play("0 text level\n0.02 key_down Backspace\n0.03 key_up Backspace\n0.04 text 9ñ99\n");
    // Backspace leaves "leve", and of the four characters typed next only two fit the limit of 6.
    // The limit counts characters, not bytes: ñ takes two bytes in UTF-8 but counts once.
    EXPECT_EQ(field.Text(), "leve9ñ");  // cut at six characters
    EXPECT_EQ(text.Text(), "leve9ñ");
    EXPECT_EQ(field.CaretPosition(), 6);
    // The caret goes from 6 to 5, between 9 and ñ, so Backspace removes the 9 and leaves the caret
    // at 4.
    ui.Play("0 key_down LeftArrow\n0.02 key_up LeftArrow\n0.03 key_down Backspace\n0.04 key_up Backspace\n");
    EXPECT_EQ(field.Text(), "leveñ");
    EXPECT_EQ(field.CaretPosition(), 4);
    EXPECT_TRUE(field.CaretVisible());
    ui.Play("0 key_down Return\n0.02 key_up Return\n");
    EXPECT_EQ(submitted, (std::vector<std::string>{"leveñ"}));
    // Return raises both callbacks and drops the focus.
    EXPECT_EQ(ended, (std::vector<std::string>{"leveñ"}));
    EXPECT_FALSE(field.IsFocused());
    ui.Play("0 text zz\n");  // not focused: typing goes nowhere
    EXPECT_EQ(field.Text(), "leveñ");
    ui.Tap({540.f, 960.f});
    ui.Tap({100.f, 100.f});  // a press elsewhere ends editing
    EXPECT_FALSE(field.IsFocused());
    // Losing focus ends the edit a second time although the text was not changed.
    EXPECT_EQ(ended.size(), 2u);
}

// The first callback changes the entry list while it is being called. An entry added that way must
// wait for the next press, and removing the running entry must not keep the later ones from their
// events.
TEST(EventTrigger, EntriesGetTheirEventsAndTheListMayChangeDuringACall) {
    UiScreen ui;
    auto& trigger = ui.Box("Zone", {540.f, 960.f}, {400.f, 400.f}).GetSceneObject().AddComponent<EventTrigger>();
    std::vector<std::string> calls;
    trigger.AddEntry(EventTriggerType::PointerDown).callback.AddListener(trigger.GetOwner(), [&](PointerEventData& e) {
        calls.push_back("down at " + std::to_string(static_cast<int>(e.position.x)));
        trigger.AddEntry(EventTriggerType::PointerDown)
            .callback.AddListener(trigger.GetOwner(), [&](PointerEventData&) { calls.push_back("added"); });
        // Comes last because the erased entry holds this very callback; nothing captured is used
        // afterwards. The list is then the PointerUp entry followed by the added one.
        trigger.Triggers().erase(trigger.Triggers().begin());  // removes itself
    });
    trigger.AddEntry(EventTriggerType::PointerUp).callback.AddListener(trigger.GetOwner(), [&](PointerEventData&) {
        calls.push_back("up");
    });
    ui.Tap({540.f, 960.f});
    EXPECT_EQ(calls, (std::vector<std::string>{"down at 540", "up"}));
    calls.clear();
    ui.Tap({540.f, 960.f});
    EXPECT_EQ(calls, (std::vector<std::string>{"added", "up"}));
}

TEST(Registration, WidgetTypesAreKnownByNameWithAuthoredFieldsInOrder) {
    struct Case {
        const char* name;
        std::vector<std::string> fields;
    };
    // Lists only the fields a type registers itself. The grid layout's entry therefore has no
    // "padding", although that field appears once base fields are included.
    const std::vector<Case> cases{
        {"engine.ui.Selectable",
         {"interactable", "transition", "colors", "targetGraphic", "pressedScale", "scaleDuration"}},
        {"engine.ui.Button", {}},
        {"engine.ui.Toggle", {"isOn", "group", "graphic"}},
        {"engine.ui.ToggleGroup", {"allowSwitchOff"}},
        {"engine.ui.Slider", {"fillRect", "handleRect", "direction", "minValue", "maxValue", "wholeNumbers", "value"}},
        {"engine.ui.ScrollRect",
         {"content", "horizontal", "vertical", "movementType", "elasticity", "inertia", "decelerationRate",
          "scrollSensitivity", "viewport"}},
        {"engine.ui.LayoutElement",
         {"ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight", "flexibleWidth",
          "flexibleHeight", "layoutPriority"}},
        {"engine.ui.HorizontalLayoutGroup", {}},
        {"engine.ui.VerticalLayoutGroup", {}},
        {"engine.ui.GridLayoutGroup",
         {"startCorner", "startAxis", "cellSize", "spacing", "constraint", "constraintCount"}},
        {"engine.ui.ContentSizeFitter", {"horizontalFit", "verticalFit"}},
        {"engine.ui.EventTrigger", {}},
        {"engine.ui.InputField",
         {"textComponent", "placeholder", "text", "characterLimit", "readOnly", "caretBlinkRate"}},
        {"engine.ui.EventSystem", {"pixelDragThreshold"}},
        {"engine.ui.GraphicRaycaster", {}},
        {"engine.ui.Physics2DRaycaster", {}},
    };
    for (const Case& c : cases) {
        const TypeId id = TypeRegistry::FindByName(c.name);
        // Stops the test on an unknown name, before the invalid id is asked for its info.
        ASSERT_TRUE(id.IsValid()) << c.name;
        std::vector<std::string> names;
        for (const FieldInfo& f : id.Info().Fields()) names.push_back(f.name);
        // Comparing whole vectors catches a missing, extra or reordered field alike.
        EXPECT_EQ(names, c.fields) << c.name;
    }
    const TypeId grid = TypeRegistry::FindByName("engine.ui.GridLayoutGroup");
    std::vector<std::string> all;
    for (const FieldInfo* f : grid.Info().AllFields()) all.push_back(f->name);
    EXPECT_EQ(all.front(), "padding");  // the base's fields come first
}

}  // namespace
}  // namespace engine::ui
