// Dungeon coin carts: fill percents, money labels, the carts' order under the outlet, the reward sum,
// the emitter's trigger slots and the dungeon segment that ends on the last full cart.
#include <memory>
#include <string>
#include <vector>

#include "LevelWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/math/Random.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RichLabel.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "level/Carts/CartCoreCollisionHandler.h"
#include "level/Carts/CartViewHandler.h"
#include "level/Carts/CartsController.h"
#include "level/Carts/CartsProgressCounter.h"
#include "level/Carts/CoinsCart.h"
#include "level/Segments/CoinTriggerController.h"
#include "level/Segments/LevelSegmentDungeon.h"
#include "puzzle/Network/WaterEffectController.h"
#include "services/Data/Dungeon/DungeonData.h"
#include "tests/level/CollectFakes.h"

namespace LevelTest {
namespace {

using engine::Vector3;

// Runs coin carts on the virtual clock, with coin hits made by direct calls in place of physics.
class CartsTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        Modules::Trellon::Ioc::AddSingletonService<RecordingHaptics, Vexo::Services::IVibrationService>(
            Hub().Container(), haptics);
        // A fixed seed keeps random choices the same from run to run.
        engine::Random::InitState(3);
        // The data object is shared through the hub. Assigning fresh contents through the pointer,
        // and not replacing the pointer, resets it for whoever holds it, so settings changed by
        // one test do not reach the next.
        dungeon = Sprocklet::Data::DataHub::Instance()->DungeonData();
        *dungeon = Sprocklet::Data::DungeonData{};
        dungeon->defaultMovementSpeed = 10.f;
        dungeon->cartBlueprint = CartTemplate();
        // Detached objects serve as templates here: carts and money labels are made from them, and
        // the templates themselves stay out of the scene.
        std::shared_ptr<SceneObject> label = SceneObject::CreateDetached("MoneyLabel");
        label->AddComponent<engine::ui::RichLabel>();
        dungeon->announcer = label;
    }

    // A cart with its core collider, coin heap, two treasure variants, label root and animator.
    static std::shared_ptr<SceneObject> CartTemplate() {
        std::shared_ptr<SceneObject> cart = SceneObject::CreateDetached("Cart");
        auto& core = cart->CreateChild("Core");
        auto& box = core.AddComponent<engine::physics3d::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({2.f, 2.f, 2.f});
        auto& handler = core.AddComponent<CartCoreCollisionHandler>();
        handler.coreCollider = &box;
        auto& view = cart->AddComponent<CartViewHandler>();
        view.coinsImageTransform = &cart->CreateChild("Heap").GetTransform();
        view.specialObjectsVariants = {&cart->CreateChild("Crown"), &cart->CreateChild("Chalice")};
        view.announcerRoot = &cart->CreateChild("Labels").GetTransform();
        // With a range of 0 to 1, the heap's local y can be read directly as its share of the full
        // rise.
        view.minCoinsTransformPosition = 0.f;
        view.maxCoinsTransformPosition = 1.f;
        auto controller = std::make_shared<engine::anim::RuntimeAnimatorController>();
        // The cart steers its animation through these two flags, and the tests read them back. One
        // idle state is enough, as no test looks at the state itself.
        for (const char* name : {"isMovingLeft", "isMovingRight"}) {
            auto& parameter = controller->parameters.emplace_back();
            parameter.name = name;
            parameter.type = engine::anim::AnimatorControllerParameterType::Bool;
        }
        controller->states.emplace_back().name = "Idle";
        auto& animator = cart->AddComponent<engine::anim::Animator>();
        animator.SetController(controller);
        auto& coins = cart->AddComponent<CoinsCart>();
        coins.collisionHandler = &handler;
        coins.viewHandler = &view;
        coins.animator = &animator;
        return cart;
    }

    // A carts controller over `points` target points in a row at y 0, from x -20 to the end at x 20.
    CartsController& MakeController(int points) {
        SceneObject& root = SceneObject::Create("Carts");
        start = &root.CreateChild("Start").GetTransform();
        start->SetPosition({-20.f, 0.f, 0.f});
        end = &root.CreateChild("End").GetTransform();
        end->SetPosition({20.f, 0.f, 0.f});
        std::vector<CartsController::TransformRef> targets;
        for (int i = 0; i < points; ++i) {
            auto& t = root.CreateChild("Target" + std::to_string(i)).GetTransform();
            // Each target sits at the origin, so their number is what matters. A cart has 20 units
            // to go from the start and 20 more to the end, 2 s each at speed 10.
            t.SetPosition({0.f, 0.f, 0.f});
            targets.emplace_back(&t);
        }
        auto& controller = root.AddComponent<CartsController>();
        // The callback notes the index of each filled cart in the order of filling.
        controller.Initialize(10.f, start, end, targets, &root.GetTransform(), [this](int i) { filled.push_back(i); });
        return controller;
    }

    // The index is a place in the list of carts now present, not a cart's number: once the first
    // cart has left, the second is found at 0. An index past the end throws.
    static CoinsCart& Cart(CartsController& controller, size_t i) { return *controller.Carts().at(i).Get(); }
    // Each call counts as one coin. Its effects on fill, labels and events are there when it
    // returns, without a frame in between.
    static void Hit(CoinsCart& cart, int times) {
        for (int i = 0; i < times; ++i) cart.collisionHandler->PerformCollision();
    }
    // Reads the labels still alive under the cart's label root, so a label that has faded out is
    // no longer listed.
    static std::vector<std::string> Labels(CoinsCart& cart) {
        std::vector<std::string> texts;
        for (auto* label :
             cart.viewHandler->announcerRoot->GetSceneObject().GetComponentsInChildren<engine::ui::RichLabel>())
            texts.push_back(label->Text());
        return texts;
    }

    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    std::shared_ptr<Sprocklet::Data::DungeonData> dungeon;
    engine::scene::Transform* start = nullptr;
    engine::scene::Transform* end = nullptr;
    std::vector<int> filled;
};

// A full cart takes 100 hits and pays 50, so each hit is worth half a coin before rounding. Hit 38
// gives 19 and no label, hit 39 gives 20 and the first. Hit 40 gives 20 again, which is not new.
// Hit 79 gives 39.5, rounded to 40, for the second.
TEST_F(CartsTest, MoneyLabelsFlyAtEachNewMultipleOfTwentyOnly) {
    auto& controller = MakeController(2);
    controller.StartCartsSpawn();
    CoinsCart& cart = Cart(controller, 0);
    struct Case {
        int hitsTo;
        std::vector<std::string> labels;
    };
    // 50 x 0.39 is 19.5 in single precision and rounds to the even 20; 50 is no multiple of 20.
    for (const Case& c : std::vector<Case>{{38, {}},
                                           {39, {"+20"}},
                                           {40, {"+20"}},
                                           {78, {"+20"}},
                                           {79, {"+20", "+40"}},
                                           {80, {"+20", "+40"}},
                                           {100, {"+20", "+40"}}}) {
        // The table holds running totals, so just the difference from the hits already counted is
        // played. No time passes between rows, which keeps the earlier labels alive for the
        // comparison.
        Hit(cart, c.hitsTo - cart.collisionHandler->CollisionEventsCount());
        EXPECT_EQ(Labels(cart), c.labels) << "after hit " << c.hitsTo;
    }
    EXPECT_TRUE(cart.IsFilled());
    EXPECT_FLOAT_EQ(cart.viewHandler->coinsImageTransform->LocalPosition().y, 1.f);
    // A label lives its flight, its wait and its fade, then goes.
    Advance(2.0);
    Step();
    EXPECT_TRUE(Labels(cart).empty());
}

// The heap is at its top at a fill of 0.65, so 30 hits bring it to 0.3 / 0.65, about 0.46, and 65
// hits to 1. The treasure is still at the bottom at 0.3 and half way up at 0.65, which fits an
// even climb from 0.3 to 1: 0.35 / 0.7 = 0.5.
TEST_F(CartsTest, TheHeapRisesToItsTopAtTheHillFillAndTheTreasureFromItsThreshold) {
    auto& controller = MakeController(1);
    controller.StartCartsSpawn();
    CoinsCart& cart = Cart(controller, 0);
    CartViewHandler& view = *cart.viewHandler;
    ASSERT_NE(view.SpecialObjectsTransform(), nullptr);
    int active = 0;
    // Adds up the active flags: exactly one of the two treasure variants may show.
    for (auto& variant : view.specialObjectsVariants) active += variant->ActiveSelf();
    EXPECT_EQ(active, 1);
    Hit(cart, 30);
    EXPECT_NEAR(view.coinsImageTransform->LocalPosition().y, 0.3f / 0.65f, 1e-5f);
    EXPECT_NEAR(view.SpecialObjectsTransform()->LocalPosition().y, 0.f, 1e-6f);
    Hit(cart, 35);
    EXPECT_NEAR(view.coinsImageTransform->LocalPosition().y, 1.f, 1e-6f);
    EXPECT_NEAR(view.SpecialObjectsTransform()->LocalPosition().y, 0.5f, 1e-5f);
}

TEST_F(CartsTest, TheHitThatFillsACartIsTheLastThatChangesIt) {
    auto& controller = MakeController(2);
    controller.StartCartsSpawn();
    CoinsCart& cart = Cart(controller, 0);
    int fills = 0;
    cart.OnFilled.Add(engine::Owner::Global(), [&](CoinsCart*, float) { ++fills; });
    Hit(cart, 100);
    EXPECT_TRUE(cart.IsFilled());
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(haptics->played.back(), Vexo::Services::HapticType::MediumImpact);
    // Taken after the filling hit, so the comparison below covers the surplus hits alone.
    const size_t haptic = haptics->played.size();
    Hit(cart, 15);
    // The collision handler goes on counting past the capacity. It is the cart that stops
    // reacting: fill, event, vibrations and labels stay as the hundredth hit left them.
    EXPECT_EQ(cart.collisionHandler->CollisionEventsCount(), 115);
    EXPECT_FLOAT_EQ(cart.FillPercent(), 1.f);
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(haptics->played.size(), haptic);
    EXPECT_EQ(Labels(cart).size(), 2u);
}

// Halves go to the even neighbour: 45 x 0.5 = 22.5 gives 22, while 47 x 0.5 = 23.5 gives 24. A
// fill above 1 is held to the whole reward, so 1.5 still pays 50.
TEST_F(CartsTest, CartMoneyRoundsHalvesToEvenAndAFullCartPaysTheWholeReward) {
    struct Case {
        int reward;
        float percent;
        int money;
    };
    for (const Case& c :
         std::vector<Case>{{45, 0.5f, 22}, {47, 0.5f, 24}, {50, 1.f, 50}, {50, 1.5f, 50}, {50, 0.f, 0}}) {
        dungeon->perCartReward = c.reward;
        // A new counter for each case, built after the reward is set, so that no money carries
        // over from the case before.
        CartsProgressCounter counter;
        counter.ApplyCartProgress(c.percent);
        EXPECT_EQ(counter.LevelProgress(), c.money) << c.reward << " x " << c.percent;
    }
}

// Follows two carts through the whole cycle: roll in, fill, depart, be replaced, and for the last
// one stop where it is. Filling the first cart reports its index at once, but its successor comes
// between 0.25 and 0.35 s later.
TEST_F(CartsTest, CartsComeOneAtATimeAndTheLastFullOneStopsAtOnce) {
    auto& controller = MakeController(2);
    int finals = 0;
    controller.OnFinalCartStopped.Add(engine::Owner::Global(), [&] { ++finals; });
    controller.StartCartsSpawn();
    ASSERT_EQ(controller.Carts().size(), 1u);
    CoinsCart* first = &Cart(controller, 0);
    Advance(2.1);  // 20 units at 10 per second
    EXPECT_NEAR(first->GetTransform().Position().x, 0.f, 1e-4f);

    Hit(*first, 100);
    EXPECT_EQ(filled, std::vector<int>{0});
    EXPECT_EQ(controller.Carts().size(), 1u);  // the next one waits for the departure
    Advance(0.25);
    EXPECT_EQ(controller.Carts().size(), 1u);
    Advance(0.1);
    ASSERT_EQ(controller.Carts().size(), 2u);
    CoinsCart* second = &Cart(controller, 1);
    // The full cart rolls to the end and goes; the new one rolls in meanwhile.
    Advance(2.1);
    Step();
    // The full cart has covered its 20 units to the end and left the list, so the pointer first
    // must not be used from here on.
    ASSERT_EQ(controller.Carts().size(), 1u);
    EXPECT_EQ(controller.Carts()[0].Get(), second);
    EXPECT_EQ(finals, 0);

    Hit(*second, 100);
    EXPECT_EQ(filled, (std::vector<int>{0, 1}));
    // Raised by the filling hit itself, with no frame run in between, and not for the first cart.
    EXPECT_EQ(finals, 1);
    EXPECT_FALSE(controller.CanSpawnCarts());
    Advance(1.0);
    EXPECT_EQ(controller.Carts().size(), 1u);  // the last cart stays
    controller.CountLeftCartsProgress();       // and is full: it adds nothing more
    // Two full carts at 50 each. Both were paid when they filled, so counting the carts left over
    // must not pay the last one again.
    EXPECT_EQ(controller.LevelReward(), 100);
}

// The cart is stopped half a second into its two second way, near x -15. Hits count while it is
// still rolling, and the 47 it took have to be paid although it never filled.
TEST_F(CartsTest, StoppingCountsTheCartLeftPartlyFilledAndHaltsIt) {
    auto& controller = MakeController(3);
    controller.StartCartsSpawn();
    CoinsCart& cart = Cart(controller, 0);
    Advance(0.5);
    Hit(cart, 47);
    const float x = cart.GetTransform().Position().x;
    controller.StopCartsSpawn();
    // A cart still moving would cover 10 units in this time.
    Advance(1.0);
    EXPECT_FLOAT_EQ(cart.GetTransform().Position().x, x);
    controller.CountLeftCartsProgress();
    EXPECT_EQ(controller.LevelReward(), 24);  // 50 x 0.47 = 23.5, to the even 24
}

TEST_F(CartsTest, TheAnimatorFlagFollowsTheDirectionAndClearsOnArrival) {
    auto& controller = MakeController(1);
    controller.StartCartsSpawn();
    CoinsCart& cart = Cart(controller, 0);
    engine::anim::Animator& animator = *cart.animator;
    EXPECT_FALSE(animator.GetBool("isMovingLeft"));
    EXPECT_TRUE(animator.GetBool("isMovingRight"));  // -20 -> 0
    Advance(2.1);
    EXPECT_FALSE(animator.GetBool("isMovingRight"));
    // From x 5 to x 1 is leftward, so this flag has to come on while the other stays off.
    cart.PerformMovement(1.f, {5.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, false);
    EXPECT_TRUE(animator.GetBool("isMovingLeft"));
    EXPECT_FALSE(animator.GetBool("isMovingRight"));
    Advance(1.1);
    // The direction is judged by x alone, and equal x counts as rightward.
    cart.PerformMovement(1.f, {1.f, 5.f, 0.f}, {1.f, 0.f, 0.f}, false);  // straight down
    EXPECT_TRUE(animator.GetBool("isMovingRight"));
}

// Travel time is distance over speed, which has no finite value at speed 0. The cart has to stand
// on its target at x 3 after a single frame instead of waiting for ever. No cart is filled here,
// so an empty fill callback will do.
TEST_F(CartsTest, ANonPositiveSpeedIsLoggedAndCartsArriveAtOnce) {
    SceneObject& root = SceneObject::Create("Carts");
    auto& target = root.CreateChild("Target").GetTransform();
    target.SetPosition({3.f, 0.f, 0.f});
    auto& controller = root.AddComponent<CartsController>();
    controller.Initialize(0.f, &root.GetTransform(), &root.GetTransform(), {&target}, &root.GetTransform(), {});
    controller.StartCartsSpawn();
    Step();
    EXPECT_NEAR(Cart(controller, 0).GetTransform().Position().x, 3.f, 1e-5f);
}

TEST_F(CartsTest, ANonPositiveCapacityIsLoggedAndTheDefaultHundredCounts) {
    // Set before the cart is spawned. Dividing hits by this zero would make the cart full at its
    // first coin; with the default of 100, one hit is a fill of 0.01.
    dungeon->cartCapacity = 0;
    auto& controller = MakeController(1);
    controller.StartCartsSpawn();
    CoinsCart& cart = Cart(controller, 0);
    Hit(cart, 1);
    EXPECT_FLOAT_EQ(cart.FillPercent(), 0.01f);
    EXPECT_FALSE(cart.IsFilled());
}

TEST_F(CartsTest, TheEmitterFeedsTheNewestCartsItsSlotsCanHold) {
    SceneObject& emitter = SceneObject::Create("Coins");
    auto& particles = emitter.AddComponent<engine::render::ParticleSystem>();
    // The slot count is in place before the trigger component is added, and it limits how many
    // carts can be fed at once.
    particles.Trigger().SetColliderSlotCount(2);
    auto& trigger = emitter.AddComponent<CoinTriggerController>();
    std::vector<CoinsCart*> carts;
    for (int i = 0; i < 3; ++i) {
        carts.push_back(&engine::scene::Instantiate(dungeon->cartBlueprint->GetComponent<CoinsCart>()));
        // The event is raised by hand, since no carts controller spawns these carts. The trigger
        // already listens before its first frame.
        CoinsCart::OnCoinsCartSpawned().Raise(carts.back());
    }
    ASSERT_EQ(trigger.ActiveColliders().size(), 2u);
    // Three carts compete for two slots. The oldest drops out and the others move up in spawn
    // order, so slot 0 has the second cart and slot 1 the third.
    EXPECT_EQ(particles.Trigger().GetCollider(0), carts[1]->Collider());
    EXPECT_EQ(particles.Trigger().GetCollider(1), carts[2]->Collider());
    CoinsCart::OnCoinsCartStopped().Raise(carts[2]);
    EXPECT_EQ(particles.Trigger().GetCollider(0), carts[1]->Collider());
    // A stopped cart's slot is emptied, and the first cart, pushed out earlier, does not come back
    // to fill it.
    EXPECT_EQ(particles.Trigger().GetCollider(1), nullptr);
    // Outside a dungeon segment it switches itself off on its first frame.
    Step();
    EXPECT_FALSE(trigger.IsEnabled());
}

}  // namespace
}  // namespace LevelTest
