/*
 * Drives a progress bar, a paged level map and a button press effect inside a simulated world
 * whose clock moves when a test steps it. Small fixtures build the scene objects, wire the
 * component's public fields and hand over pointers for reading back anchors, text, child names or
 * scales. Map tests choose their level data while the map object is inactive, because activating
 * it starts playback. Timed checks advance the world to just before or just after a known moment
 * of an animation.
 */
#include <gtest/gtest.h>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichLabel.h"
#include "tests/support/World.h"
#include "ui/UiKit/ButtonScale/ButtonScaleBehaviour.h"
#include "ui/UiKit/Progress/ProgressBar.h"
#include "ui/UiKit/Progress/ProgressMap.h"
#include "ui/UiKit/Progress/ProgressMapItem.h"

using engine::Vector2;
using engine::Vector3;
using engine::scene::SceneObject;
using namespace Modules::UiKit;
using Modules::UiKit::ProgressMap::IProgressMapDelegate;
using Modules::UiKit::ProgressMap::ProgressMapData;
using Modules::UiKit::ProgressMap::ProgressMapDataDelegate;
using Modules::UiKit::ProgressMap::ProgressMapItem;
using Map = Modules::UiKit::ProgressMap::ProgressMap;

namespace {

SceneObject& RectObject(const std::string& name, engine::scene::Transform* parent = nullptr) {
    SceneObject& object = SceneObject::Create(name);
    object.UseTransform<engine::ui::RectTransform>();
    if (parent) object.GetTransform().SetParent(parent, false);
    return object;
}

// `label` stays null unless the constructor is asked for one, which lets tests cover the bar both
// with and without its value text.
struct BarFixture {
    engine::testing::World world;
    ProgressBar* bar = nullptr;
    engine::ui::RectTransform* fill = nullptr;
    engine::ui::Image* image = nullptr;
    engine::ui::RichLabel* label = nullptr;

    explicit BarFixture(bool withLabel) {
        SceneObject& object = RectObject("Bar");
        bar = &object.AddComponent<ProgressBar>();
        SceneObject& fillObject = RectObject("Fill", &object.GetTransform());
        fill = &dynamic_cast<engine::ui::RectTransform&>(fillObject.GetTransform());
        image = &fillObject.AddComponent<engine::ui::Image>();
        bar->fillTransform = fill;
        bar->fillImage = image;
        // A range narrower than 0 to 1 shows that progress is mapped, not copied: the right anchor
        // is 0.2 + 0.6 * progress, so 1 gives 0.8.
        bar->minAnchor = 0.2f;
        bar->maxAnchor = 0.8f;
        if (withLabel) {
            label = &RectObject("Label", &object.GetTransform()).AddComponent<engine::ui::RichLabel>();
            bar->progressValueLabel = label;
        }
    }
};

}  // namespace

TEST(ProgressBar, ProgressIsClampedAndMovesTheRightAnchor) {
    BarFixture f(false);
    f.fill->SetAnchorMax(Vector2(1.f, 0.7f));
    f.bar->SetProgress(1.5f);
    EXPECT_FLOAT_EQ(f.bar->Progress(), 1.f);
    EXPECT_FLOAT_EQ(f.fill->AnchorMax().x, 0.8f);
    EXPECT_FLOAT_EQ(f.fill->AnchorMax().y, 0.7f);
    f.bar->SetProgress(-0.2f);
    EXPECT_FLOAT_EQ(f.bar->Progress(), 0.f);
    EXPECT_FLOAT_EQ(f.fill->AnchorMax().x, 0.2f);
    f.bar->SetProgress(0.5f);
    EXPECT_FLOAT_EQ(f.fill->AnchorMax().x, 0.5f);
}

TEST(ProgressBar, TheLabelShowsTheValue) {
    struct Case {
        bool whole;
        std::string format;
        float progress;
        std::string text;
    };
    // The bounds set below are 0 and 4, so 0.725 becomes 2.9 and 0.5 becomes 2. Whole mode turns
    // 2.9 into "2", where rounding would give "3"; one decimal keeps "2.9".
    const Case cases[] = {
        {true, "", 0.725f, "2"},  // 2.9 truncated
        {false, "", 0.5f, "2"},
        {false, "F1", 0.725f, "2.9"},
    };
    for (const Case& c : cases) {
        BarFixture f(true);
        f.bar->isWholeProgressValue = c.whole;
        f.bar->progressValueFloatFormat = c.format;
        f.bar->SetMinProgressValue(0.f);
        f.bar->SetMaxProgressValue(4.f);
        f.bar->SetProgress(c.progress);
        EXPECT_EQ(f.label->Text(), c.text) << c.format << " " << c.progress;
    }
}

TEST(ProgressBar, TheValueBoundsNeedALabel) {
    BarFixture f(false);
    const auto message = [](auto&& fn) {
        try {
            fn();
        } catch (const engine::InvalidOperationException& e) {
            return std::string(e.what());
        }
        // Returned when fn finishes normally, so a missing exception appears as a readable text
        // mismatch.
        return std::string("no throw");
    };
    EXPECT_EQ(message([&] { (void)f.bar->MinProgressValue(); }), "Can't get min progress value without value label");
    EXPECT_EQ(message([&] { f.bar->SetMinProgressValue(1.f); }), "Can't set min progress value without value label");
    EXPECT_EQ(message([&] { (void)f.bar->MaxProgressValue(); }), "Can't get max progress value without value label");
    EXPECT_EQ(message([&] { f.bar->SetMaxProgressValue(1.f); }), "Can't set max progress value without value label");
}

TEST(ProgressBar, TheFillHidesAtZeroOnlyWhenAsked) {
    BarFixture f(false);
    f.bar->SetProgress(0.f);
    EXPECT_TRUE(f.image->IsEnabled());
    f.bar->shouldDisableFillOnZeroProgress = true;
    // Progress is already 0 here. Setting the same value again must still refresh the image, since
    // the flag has changed in between.
    f.bar->SetProgress(0.f);
    EXPECT_FALSE(f.image->IsEnabled());
    f.bar->SetProgress(0.01f);
    EXPECT_TRUE(f.image->IsEnabled());
}

namespace {

std::shared_ptr<SceneObject> IconTemplate(const std::string& name) {
    auto object = SceneObject::CreateDetached(name);
    object->UseTransform<engine::ui::RectTransform>();
    object->AddComponent<ProgressMapItem>();
    return object;
}

// Tests change `current` and `data` after construction, and Source reads both through its
// reference, so no second Init is needed. That reference also means a fixture must not be copied
// or moved.
struct MapFixture {
    engine::testing::World world;
    Map* map = nullptr;
    engine::scene::Transform* container = nullptr;
    std::shared_ptr<ProgressMapDataDelegate> data = std::make_shared<ProgressMapDataDelegate>();
    int current = 0;

    // A delegate whose current level the test sets.
    class Source : public IProgressMapDelegate {
    public:
        Source(MapFixture& f) : f(f) {}
        int StartLevelIndex() const override { return f.data->StartLevelIndex(); }
        int CurrentLevelIndex() const override { return f.current; }
        int GetKindByLevelIndex(int i) const override { return f.data->GetKindByLevelIndex(i); }
        const ProgressMapData* GetMapDataByKind(int k) const override { return f.data->GetMapDataByKind(k); }
        MapFixture& f;
    };

    MapFixture() {
        SceneObject& object = RectObject("Map");
        // Kept inactive so that activation, which starts playback, happens after the fields, the
        // delegate and the test's own level data are in place.
        object.SetActive(false);
        SceneObject& back = RectObject("Background", &object.GetTransform());
        back.AddComponent<engine::ui::Image>();
        container = &RectObject("Container", &object.GetTransform()).GetTransform();
        map = &object.AddComponent<Map>();
        map->background = &back;
        map->container = container;
        ProgressMapData kind;
        kind.IncompleteState = IconTemplate("Incomplete");
        kind.CurrentState = IconTemplate("Current");
        kind.CompleteState = IconTemplate("Complete");
        data->levelKindsData = {kind, kind};
        // Levels alternate between the two kinds: level 4 takes entry 4 % 2 = 0, level 5 takes
        // entry 1.
        data->levelKindsLoop = {0, 1};
        map->Init(std::make_shared<Source>(*this));
    }
    std::vector<std::string> Icons() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < container->ChildCount(); ++i) {
            std::string name = container->Child(i).GetSceneObject().Name();
            names.push_back(name.substr(0, name.find("(Clone)")));
        }
        return names;
    }
    static std::vector<std::string> Expect(int complete, int currentCount, int incomplete) {
        std::vector<std::string> names(static_cast<size_t>(complete), "Complete");
        names.insert(names.end(), static_cast<size_t>(currentCount), "Current");
        names.insert(names.end(), static_cast<size_t>(incomplete), "Incomplete");
        return names;
    }
};

}  // namespace

TEST(ProgressMap, ShowsThePageOfTheCurrentLevel) {
    struct Case {
        int current;
        int start;
        std::vector<std::string> icons;
    };
    // From start 0, level 23 lies on page 20..29: 20 to 22 are complete, 23 is current, six
    // remain. From start 25 the current level comes before the page, so its ten icons are
    // incomplete.
    const Case cases[] = {
        {23, 0, MapFixture::Expect(3, 1, 6)},    // levels 20..29
        {23, 25, MapFixture::Expect(0, 0, 10)},  // levels 25..34
        {0, 0, MapFixture::Expect(0, 1, 9)},
    };
    for (const Case& c : cases) {
        MapFixture f;
        f.current = c.current;
        f.data->startLevelIndex = c.start;
        f.map->GetSceneObject().SetActive(true);
        f.world.Advance(0.5);
        EXPECT_EQ(f.Icons(), c.icons) << c.current << " from " << c.start;
    }
}

TEST(ProgressMap, PlayingAgainReplacesTheIcons) {
    MapFixture f;
    f.current = 3;
    f.map->GetSceneObject().SetActive(true);
    f.world.Advance(0.5);
    // Level 12 moves to page 10..19: two complete, one current, seven ahead. Icons left from the
    // first page would lengthen the list and fail the comparison.
    f.current = 12;
    f.map->Play();
    f.world.Advance(0.5);
    EXPECT_EQ(f.Icons(), MapFixture::Expect(2, 1, 7));
}

TEST(ProgressMap, IconsPopInOneAfterAnother) {
    MapFixture f;
    f.map->GetSceneObject().SetActive(true);
    // Together with the next advance this makes 0.341 s, just past the background animation, so
    // the icons exist but the last has not started growing.
    f.world.Step(1, 0.001f);
    f.world.Advance(0.34, 0.001f);  // background animation: 0.338 s
    ASSERT_EQ(f.container->ChildCount(), 10u);
    const auto y = [&](size_t i) { return f.container->Child(i).LocalScale().y; };
    EXPECT_FLOAT_EQ(y(9), ProgressMapItem::StartScaleY);
    // The clock is now at 0.561 s. The last icon starts near 0.338 + 0.225 = 0.563 s, about 2 ms
    // later, which is why the steps are one millisecond long.
    f.world.Advance(0.22, 0.001f);
    EXPECT_FLOAT_EQ(y(9), ProgressMapItem::StartScaleY);  // 0.225 s after the first
    EXPECT_NE(y(0), ProgressMapItem::StartScaleY);
    f.world.Advance(0.03, 0.001f);
    EXPECT_GT(y(9), ProgressMapItem::StartScaleY);
    f.world.Advance(0.5);
    EXPECT_FLOAT_EQ(y(9), 1.f);
}

TEST(ProgressMap, RefusesDataWithoutAKind) {
    struct Case {
        std::vector<int> loop;
    };
    // The fixture holds data for kinds 0 and 1, so 5 and -1 fall outside it and an empty loop
    // offers no kind. With {0, 5} half the levels have data, yet no icon appears.
    const Case cases[] = {{{}}, {{0, 5}}, {{-1}}};
    for (const Case& c : cases) {
        MapFixture f;
        f.data->levelKindsLoop = c.loop;
        engine::CaptureLog log;
        f.map->GetSceneObject().SetActive(true);
        f.world.Advance(0.5);
        EXPECT_EQ(f.container->ChildCount(), 0u);
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    }
}

TEST(ProgressMapDataDelegate, KindsLoopAndTheLevelComesFromStatistics) {
    engine::testing::World world;
    ProgressMapDataDelegate data;
    // The index wraps around the loop: 4 % 3 = 1 picks kind 0, and 5 % 3 = 2 picks kind 1.
    data.levelKindsLoop = {2, 0, 1};
    EXPECT_EQ(data.GetKindByLevelIndex(4), 0);
    EXPECT_EQ(data.GetKindByLevelIndex(5), 1);
    EXPECT_EQ(data.GetMapDataByKind(0), nullptr);
    EXPECT_EQ(data.CurrentLevelIndex(), 0);  // no statistics service
}

namespace {
// Press and release differ in scale and duration, and the pressed x and y differ too, so a test
// can tell which one z follows.
struct PressFixture {
    engine::testing::World world;
    ButtonScaleBehaviour* press = nullptr;
    engine::ui::PointerEventData data;
    PressFixture() {
        press = &RectObject("Button").AddComponent<ButtonScaleBehaviour>();
        press->pointerDownScale = Vector2(0.9f, 0.8f);
        press->pointerDownDuration = 0.2f;
        press->pointerUpScale = Vector2(1.f, 1.f);
        press->pointerUpDuration = 0.4f;
    }
    Vector3 Scale() const { return press->GetTransform().LocalScale(); }
};
}  // namespace

TEST(ButtonScaleBehaviour, PressTweensTowardsXYX) {
    PressFixture f;
    f.press->OnPointerDown(f.data);
    f.world.Advance(0.1);
    EXPECT_LT(f.Scale().x, 1.f);
    EXPECT_FLOAT_EQ(f.Scale().z, f.Scale().x);
    f.world.Advance(0.2);
    EXPECT_EQ(f.Scale(), Vector3(0.9f, 0.8f, 0.9f));
}

TEST(ButtonScaleBehaviour, ExitAndALaterUpBothRelease) {
    PressFixture f;
    f.press->OnPointerDown(f.data);
    f.world.Advance(0.3);
    f.press->OnPointerExit(f.data);
    f.world.Advance(0.5);
    EXPECT_NEAR(f.Scale().y, 1.f, 1e-4f);
    // The exit has already restored the scale to 1, where another release would be invisible.
    // Moving it to 0.5 by hand reveals that the later OnPointerUp starts its own tween.
    f.press->GetTransform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    f.press->OnPointerUp(f.data);
    f.world.Advance(0.5);
    EXPECT_NEAR(f.Scale().x, 1.f, 1e-4f);
}

TEST(ButtonScaleBehaviour, APressDuringTheReleaseContinuesFromThere) {
    PressFixture f;
    f.press->pointerUpEase = engine::tween::Ease::Linear;
    f.press->pointerDownEase = engine::tween::Ease::Linear;
    // Linear easing from 0.5 to 1 over 0.4 s puts the scale near 0.75 after 0.2 s.
    f.press->GetTransform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
    f.press->OnPointerUp(f.data);
    f.world.Advance(0.2);
    const float midway = f.Scale().x;
    ASSERT_GT(midway, 0.5f);
    ASSERT_LT(midway, 1.f);
    f.press->OnPointerDown(f.data);
    // One millisecond of the 0.2 s press moves x by about 0.15 / 200 = 0.00075, well inside the
    // tolerance. Restarting from 1 or jumping to 0.9 would fall outside it.
    f.world.Step(1, 0.001f);
    EXPECT_NEAR(f.Scale().x, midway, 0.01f);
    f.world.Advance(0.5);
    EXPECT_EQ(f.Scale(), Vector3(0.9f, 0.8f, 0.9f));
}
