/*
 * Drives screens and popups through showing and hiding and compares the recorded order of their
 * steps. The same order is expected with no animation, with a cross-fade and with an animator;
 * only the moment when a phase ends differs. Further tests cover interrupted hides, one-shot
 * callback lists, sorting relative to a popup, the choice of camera and the end of an item's
 * tweens. The journal, the sorting layers and the service container are reached through static
 * calls, so tests clear or restore them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiKitTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"
#include "engine/tween/Tweens.h"
#include "foundation/General/Services.h"
#include "ui/UiKit/IUiManager.h"
#include "ui/UiKit/Items/RelativeSortingOrder.h"
#include "ui/UiKit/Transitions/CrossFadeTransitions.h"

using namespace uitest;
using Modules::UiKit::CrossFadeTransitions;
using Modules::UiKit::RelativeSortingOrder;

namespace {

// Says what ends a show or hide phase: nothing to wait for, a transition component on the object,
// or an animator.
enum class Source { None, Transition, Behaviour };

struct ItemFixture {
    engine::testing::World world;
    RecordingScreen* item = nullptr;

    explicit ItemFixture(Source source) {
        // The journal is shared by the recording items, so it is emptied before this item exists.
        // Entries from an earlier source would otherwise spoil the exact comparisons.
        Journal().clear();
        item = &MakeItem<RecordingScreen>("Screen");
        auto& object = item->GetSceneObject();
        if (source == Source::Transition) object.AddComponent<CrossFadeTransitions>().fadeTime = 0.25f;
        if (source == Source::Behaviour) {
            auto& animator = object.AddComponent<engine::anim::Animator>();
            // The animator gets its controller before the item refers to it. The 0.25 matches the
            // fade time of the transition case, so the same waits suit both.
            animator.SetController(ItemController(0.25f));
            item->animator = engine::Ref<engine::anim::Animator>(&animator);
        }
    }
    void Note(const char* what) { Journal().push_back(what); }
};

const char* Name(Source s) {
    return s == Source::None ? "none" : s == Source::Transition ? "transition" : "behaviour";
}

}  // namespace

TEST(UiBaseItem, PhasesRunTheirStepsInOrderForEverySource) {
    for (Source source : {Source::None, Source::Transition, Source::Behaviour}) {
        SCOPED_TRACE(Name(source));
        ItemFixture f(source);
        f.item->Initialize(nullptr, RecordingStateEvents());
        f.item->AddShownCallback([&] { f.Note("shown-list"); });
        f.item->Show([&] { f.Note("show-callback"); }, [&] { f.Note("shown-callback"); });
        // Six entries before any world step prove that nothing was deferred. For the other two
        // sources the phase ends only as time advances, so the full order is compared after the
        // wait.
        if (source == Source::None) {
            // Without animation both edges run inside Show.
            EXPECT_EQ(Journal().size(), 6u);
        }
        // 0.6 seconds is well beyond the 0.25 of the fade or the animation, so the phase has ended
        // for each source.
        f.world.Advance(0.6);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"OnShow", "state:show", "show-callback", "OnShown", "shown-list",
                                                       "shown-callback"}));

        Journal().clear();
        // Starts as true, so the check fails if the hidden callback never runs as well as when the
        // item is still active inside it.
        bool activeAtHidden = true;
        f.item->AddHiddenCallback([&] { f.Note("hidden-list"); });
        f.item->Hide([&] { f.Note("hide-callback"); },
                     [&] {
                         activeAtHidden = f.item->GetSceneObject().ActiveSelf();
                         f.Note("hidden-callback");
                     });
        f.world.Advance(0.6);
        EXPECT_EQ(Journal(), (std::vector<std::string>{"OnHide", "state:hide", "hide-callback", "OnHidden",
                                                       "hidden-list", "hidden-callback"}));
        EXPECT_FALSE(activeAtHidden) << "the item is deactivated before its hidden callback";
    }
}

TEST(UiBaseItem, AnItemWithoutStateEventsStillRunsItsCallbacks) {
    ItemFixture f(Source::None);
    f.item->Initialize(nullptr, nullptr);
    int runs = 0;
    f.item->Show([&] { ++runs; }, [&] { ++runs; });
    f.item->Hide([&] { ++runs; }, [&] { ++runs; });
    // Show and Hide run two callbacks each, making 4, all without a world step and without a state
    // events object.
    EXPECT_EQ(runs, 4);
}

TEST(UiBaseItem, ShowCancelsAPendingHideOnTheAnimator) {
    ItemFixture f(Source::Behaviour);
    f.item->Initialize(nullptr, nullptr);
    f.item->Show();
    f.world.Advance(0.5);
    // Asserted first, because the test means nothing unless the animator has really reached its
    // shown state before the hide.
    ASSERT_TRUE(f.item->animator->GetCurrentAnimatorStateInfo().IsName("Shown"));
    f.item->Hide();
    // No world step separates the two calls, so the hide request is still pending. Show must
    // withdraw it, or the animator would act on it later and the item would end up hidden.
    f.item->Show();  // before the animator takes "hide"
    f.world.Advance(1.0);
    EXPECT_TRUE(f.item->animator->GetCurrentAnimatorStateInfo().IsName("Shown"));
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "OnHide"), 0);
    EXPECT_TRUE(f.item->GetSceneObject().ActiveSelf());
}

TEST(UiBaseItem, EveryShowThroughATransitionRunsOnShownOnce) {
    ItemFixture f(Source::Transition);
    for (int i = 0; i < 10; ++i) {
        f.item->Show();
        // 0.3 seconds outlasts the 0.25 fade, so each phase completes before the next begins. Ten
        // rounds would expose handlers that pile up, as shownCount would then exceed 10.
        f.world.Advance(0.3);
        f.item->Hide();
        f.world.Advance(0.3);
    }
    EXPECT_EQ(f.item->shownCount, 10);
}

TEST(UiBaseItem, ACallbackAddedWhileTheShownListRunsRunsInTheSamePass) {
    ItemFixture f(Source::None);
    int late = 0;
    // The outer callback appends to the list while that list is being run, so the loop over it
    // must cope with growth and still reach the new entry.
    f.item->AddShownCallback([&] { f.item->AddShownCallback([&] { ++late; }); });
    f.item->AddShownCallback(nullptr);  // empty entries are skipped
    f.item->Show();
    EXPECT_EQ(late, 1);
    f.item->Hide();
    f.item->Show();
    // Had the outer callback stayed in the list, the second Show would have added and run another
    // inner one, raising late above 1.
    EXPECT_EQ(late, 1) << "the list is one-shot";
}

TEST(UiBaseItem, CrossFadeWithoutCanvasGroupEndsThePhaseAtOnce) {
    engine::testing::World world;
    auto& item = MakeItem<RecordingScreen>("Screen", false);
    item.GetSceneObject().AddComponent<CrossFadeTransitions>().fadeTime = 0.5f;
    bool shown = false, hidden = false;
    // No world step follows, so despite the fade time of 0.5 the callback can only have run inside
    // Show itself. The same holds for Hide below.
    item.Show(nullptr, [&] { shown = true; });
    EXPECT_TRUE(shown);
    item.Hide(nullptr, [&] { hidden = true; });
    EXPECT_TRUE(hidden);
}

TEST(RelativeSortingOrder, DrawsRelativeToItsPopupAlsoWhenInactiveAtInitialize) {
    engine::testing::World world;
    engine::render::SortingLayer::Define({"Default", "Popups"});
    auto& popup = MakeItem<RecordingPopup>("Popup");
    popup.GetSceneObject().SetActive(true);
    auto& child = popup.GetSceneObject().CreateChild("Badge");
    // The child is inactive and so has not been enabled. Its canvas can therefore only get 300 + 5
    // = 305 and the layer from the popup's Initialize, which has to reach inactive children too.
    child.SetActive(false);
    auto& nested = child.AddComponent<engine::ui::Canvas>();
    child.AddComponent<RelativeSortingOrder>().order = 5;
    popup.SetSortingOrder(300);
    popup.SetSortingLayerName("Popups");
    // Order matters: the popup's sorting order and layer are set before this call, which derives
    // the child's values from them.
    popup.Initialize(nullptr, nullptr);
    EXPECT_EQ(nested.SortingOrder(), 305);
    EXPECT_EQ(nested.SortingLayerName(), "Popups");

    // A dynamic one follows the item whenever it is enabled.
    auto& later = popup.GetSceneObject().CreateChild("Later");
    later.SetActive(false);
    auto& laterCanvas = later.AddComponent<engine::ui::Canvas>();
    auto& dynamic = later.AddComponent<RelativeSortingOrder>();
    dynamic.isDynamic = true;
    dynamic.order = -1;
    // This child was made after Initialize, so its order is worked out on enabling: 300 + (-1) =
    // 299.
    later.SetActive(true);
    EXPECT_EQ(laterCanvas.SortingOrder(), 299);
    // The layer table is set through a static call and outlives this test, so it goes back to the
    // single default layer.
    engine::render::SortingLayer::Define({"Default"});
}

namespace {
// Only UiCamera gives a useful answer here. The other members return null or false or do nothing,
// just to fulfil the interface.
struct FakeRoot : Modules::UiKit::IUiManager {
    engine::render::Camera* camera = nullptr;
    engine::render::Camera* UiCamera() const override { return camera; }
    Modules::UiKit::UiScreenManager* ScreenManager() const override { return nullptr; }
    Modules::UiKit::UiPopupManager* PopupManager() const override { return nullptr; }
    void Show(const std::string&, const std::string&, std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings>,
              std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents>) override {}
    void Hide(const std::string&, const std::string&, Callback, Callback) override {}
    void FadeIn(Callback) override {}
    void FadeOut(Callback) override {}
    void FadeInOut(Callback, Callback) override {}
    bool Cheats() const override { return false; }
    Modules::UiKit::MoneyWidget* MoneyWidget() const override { return nullptr; }
};
ENGINE_REGISTER_TYPE_INLINE(FakeRoot) {
    r.Name("Tests.Ui.FakeRoot").Interface<Modules::UiKit::IUiManager>();
}
}  // namespace

TEST(UiBaseItem, WakesWithTheRootsCameraOrKeepsItsOwn) {
    engine::testing::World world;
    auto& own = SceneObject::Create("OwnCamera").AddComponent<engine::render::Camera>();
    auto& early = MakeItem<RecordingScreen>("Early");
    early.canvas->SetWorldCamera(&own);
    // Activated while no UI root is registered, so the lookup finds none and the camera set on the
    // canvas must survive.
    early.GetSceneObject().SetActive(true);
    EXPECT_EQ(early.UiCamera(), &own) << "no UI root yet: the authored camera stays";

    auto root = std::make_shared<FakeRoot>();
    root->camera = &SceneObject::Create("UiCamera").AddComponent<engine::render::Camera>();
    auto descriptor = Modules::General::Services::CreateService<Modules::UiKit::IUiManager, FakeRoot>(root);
    descriptor.AsSingleton();
    // Confirms that the root can be found before the second item wakes, since otherwise a wrong
    // camera could not be blamed on the item.
    ASSERT_EQ(Modules::General::Services::GetService<Modules::UiKit::IUiManager>().get(), root.get());
    auto& late = MakeItem<RecordingScreen>("Late");
    late.canvas->SetWorldCamera(&own);
    late.GetSceneObject().SetActive(true);
    EXPECT_EQ(late.UiCamera(), root->camera);
    // The container is shared between tests, so the fake root is taken out again to keep later
    // items from picking up its camera.
    Modules::General::Services::Container().RemoveService(descriptor);
}

TEST(UiBaseItem, DisablingKillsTheItemsOwnTweens) {
    engine::testing::World world;
    auto& item = MakeItem<RecordingScreen>("Screen");
    item.GetSceneObject().SetActive(true);
    float value = 0.f;
    // The tween belongs to the item both as owner and as target. The cast names the Component base
    // explicitly, because pointers to different bases of one object can differ in value.
    engine::tween::To(
        item.GetOwner(), [&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f)
        .SetTarget(static_cast<const engine::scene::Component*>(&item));
    world.Advance(0.2);
    const float reached = value;
    item.GetSceneObject().SetActive(false);
    world.Advance(1.0);
    // Shows that the tween was really running when the item was disabled; with value still at 0,
    // the equality below would prove nothing.
    EXPECT_GT(reached, 0.f);
    EXPECT_EQ(value, reached);
}
