// The builder screen's touch zone: one TouchBegan per touch, and a touch ended when the zone goes off.
#include "WorldFixture.h"
#include "builder/Screen/BuilderScreenTouchZone.h"
#include "engine/ui/events/EventTrigger.h"
#include "engine/ui/events/PointerEventData.h"

namespace buildertest {
namespace {

using Modules::UiKit::Builder::BuilderScreenTouchZone;

TEST_F(BuilderScene, TouchZoneRaisesOneBeginPerTouchAndEndsATouchWhenDisabled) {
    int began = 0;
    int ended = 0;
    Events().TouchBegan.Add(engine::Owner::Global(), [&] { ++began; });
    Events().TouchEnded.Add(engine::Owner::Global(), [&] { ++ended; });
    auto& object = SceneObject::Create("TouchZone");
    // The object stays off while its parts are added, so the zone is first enabled with its
    // trigger already linked.
    object.SetActive(false);
    auto& trigger = object.AddComponent<engine::ui::EventTrigger>();
    auto& zone = object.AddComponent<BuilderScreenTouchZone>();
    zone.touchZoneEventTrigger = &trigger;
    object.SetActive(true);
    engine::ui::PointerEventData pointer;

    trigger.OnPointerDown(pointer);
    // A second press without a release belongs to the same touch and must not raise TouchBegan
    // again.
    trigger.OnPointerDown(pointer);
    EXPECT_EQ(began, 1);
    zone.SetEnabled(false);
    EXPECT_EQ(ended, 1) << "switching off ends the touch";
    // Disabling also takes the zone's handlers off the trigger, so the late release below reaches
    // nobody.
    EXPECT_TRUE(trigger.Triggers().empty());
    trigger.OnPointerUp(pointer);
    EXPECT_EQ(ended, 1);

    zone.SetEnabled(true);
    // Exactly two entries: a handler left over from the first time would make the count larger.
    EXPECT_EQ(trigger.Triggers().size(), 2u);
    trigger.OnPointerDown(pointer);
    trigger.OnPointerUp(pointer);
    // The second release finds no open touch. Down, up, up therefore moves both counts from 1 to 2
    // and no further.
    trigger.OnPointerUp(pointer);
    EXPECT_EQ(began, 2);
    EXPECT_EQ(ended, 2);
    zone.SetEnabled(false);
    EXPECT_EQ(ended, 2) << "no touch to end";
}

}  // namespace
}  // namespace buildertest
