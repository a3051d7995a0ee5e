/*
 * Checks how messages reach their subscribers, both on a local EventAggregator and through the
 * static EventDispatcher. Subscribing yields a token that later removes the subscription, and a
 * scope groups subscriptions so that disposing it removes them together from the aggregator that
 * created it. Handlers return tasks, which publishing combines into one. The dispatcher is reached
 * statically and so is shared between tests, which is why the fixture resets the engine systems
 * around each of them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "foundation/Ioc/Events/EventDispatcher.h"

using namespace Modules::Trellon::Ioc;

namespace EventTest {

struct BaseMessage : IEvent {
    int value = 0;
};
// Adds no data, so any difference in delivery comes from the type alone.
struct DerivedMessage : BaseMessage {};
struct OtherMessage : IEvent {};

// Handles BaseMessage and OtherMessage, counting what it receives.
struct Listener : IEventSubscriber<BaseMessage>, IEventSubscriber<OtherMessage> {
    Task OnHandleEventAsync(const BaseMessage& evt) override {
        received.push_back("base " + std::to_string(evt.value));
        return Task::CompletedTask();
    }
    Task OnHandleEventAsync(const OtherMessage&) override {
        received.push_back("other");
        return Task::CompletedTask();
    }
    // Both handlers write to the same list, so it keeps the order of arrival across message types.
    std::vector<std::string> received;
};

ENGINE_REGISTER_TYPE_INLINE(BaseMessage) {
    r.Interface<IEvent>();
}
// C++ cannot list a type's bases at run time, so the inheritance is declared to the registry by
// hand.
ENGINE_REGISTER_TYPE_INLINE(DerivedMessage) {
    r.Base<BaseMessage>();
}
ENGINE_REGISTER_TYPE_INLINE(OtherMessage) {
    r.Interface<IEvent>();
}

}  // namespace EventTest

using namespace EventTest;

class EventAggregatorTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Systems::Reset(); }
    void TearDown() override { engine::Systems::Reset(); }
};

// A subscriber added as an object also gets messages derived from a type it handles, while a typed
// subscription matches the exact type. The derived message with 7 therefore reaches only the first
// listener, and the base message with 1 reaches both.
TEST_F(EventAggregatorTest, ObjectSubscribersReceiveDerivedMessagesTypedOnesDoNot) {
    EventAggregator aggregator;
    auto asObject = std::make_shared<Listener>();
    auto asTyped = std::make_shared<Listener>();
    aggregator.AddSubscriberObject(asObject);
    // The cast picks which of the listener's two interfaces is subscribed, and it shares ownership
    // with the original pointer.
    aggregator.AddSubscriber<BaseMessage>(std::static_pointer_cast<IEventSubscriber<BaseMessage>>(asTyped));

    DerivedMessage derived;
    derived.value = 7;
    aggregator.PublishEventAsync(derived);
    aggregator.PublishEventAsync(OtherMessage());
    BaseMessage base;
    base.value = 1;
    aggregator.PublishEventAsync(base);

    EXPECT_EQ(asObject->received, (std::vector<std::string>{"base 7", "other", "base 1"}));
    EXPECT_EQ(asTyped->received, (std::vector<std::string>{"base 1"}));
}

// The same subscriber added twice for one type is one subscription with two usable tokens.
// Removing through either ends it, so the other token then reports false, as an empty token does.
// A null subscriber yields a null token.
TEST_F(EventAggregatorTest, EqualSubscriptionsCollapseAndEitherTokenRemoves) {
    EventAggregator aggregator;
    auto listener = std::make_shared<Listener>();
    auto typed = std::static_pointer_cast<IEventSubscriber<BaseMessage>>(listener);
    auto first = aggregator.AddSubscriber<BaseMessage>(typed);
    auto second = aggregator.AddSubscriber<BaseMessage>(typed);
    EXPECT_EQ(aggregator.SubscribersCount(), 1);
    EXPECT_TRUE(aggregator.RemoveSubscriber(second));
    EXPECT_EQ(aggregator.SubscribersCount(), 0);
    EXPECT_FALSE(aggregator.RemoveSubscriber(first));
    EXPECT_FALSE(aggregator.RemoveSubscriber(SubscriptionToken()));
    EXPECT_EQ(aggregator.AddSubscriber<BaseMessage>(std::shared_ptr<IEventSubscriber<BaseMessage>>()), nullptr);
}

TEST_F(EventAggregatorTest, PublishingCombinesHandlerTasks) {
    EventAggregator aggregator;
    EXPECT_TRUE(aggregator.PublishEventAsync(OtherMessage()).IsCompleted()) << "no subscriber completes at once";
    EXPECT_TRUE(aggregator.PublishEventAsync(static_cast<const OtherMessage*>(nullptr)).IsCompleted());

    // Lets the test decide when one handler finishes, while the other is complete at once.
    TaskCompletionSource pending;
    aggregator.AddSubscriber<OtherMessage>(
        engine::Delegate<Task(const OtherMessage&)>([&](const OtherMessage&) { return pending.GetTask(); }));
    aggregator.AddSubscriber<OtherMessage>(
        engine::Delegate<Task(const OtherMessage&)>([](const OtherMessage&) { return Task::CompletedTask(); }));
    Task combined = aggregator.PublishEventAsync(OtherMessage());
    EXPECT_FALSE(combined.IsCompleted());
    // Failing the last open task completes the combined one on the spot, so no waiting is needed,
    // and the fault carries over.
    pending.SetException(std::make_exception_ptr(std::runtime_error("handler failed")));
    EXPECT_TRUE(combined.IsCompleted());
    EXPECT_TRUE(combined.IsFaulted());
}

TEST_F(EventAggregatorTest, ScopeDisposeRemovesItsSubscriptions) {
    EventAggregator aggregator;
    auto scope = aggregator.CreateScope();
    auto listener = std::make_shared<Listener>();
    scope->AddSubscriberObject(listener);
    scope->AddSubscriber<OtherMessage>(
        engine::Delegate<Task(const OtherMessage&)>([](const OtherMessage&) { return Task::CompletedTask(); }));
    aggregator.AddSubscriber<BaseMessage>(std::static_pointer_cast<IEventSubscriber<BaseMessage>>(listener));
    // The scope counts only what was added through it, the aggregator counts everything: 2 + 1 =
    // 3. The same listener may be there both as an object and as a typed subscriber, because those
    // are different subscriptions.
    EXPECT_EQ(scope->SubscribersCount(), 2);
    EXPECT_EQ(aggregator.SubscribersCount(), 3);
    // Removing by object leaves the scope's delegate and the aggregator's typed subscription in
    // place.
    EXPECT_TRUE(scope->RemoveSubscriberObject(listener));
    EXPECT_EQ(scope->SubscribersCount(), 1);
    scope->Dispose();
    EXPECT_EQ(scope->SubscribersCount(), 0);
    EXPECT_EQ(aggregator.SubscribersCount(), 1);
}

TEST_F(EventAggregatorTest, HandlersRunInSubscriptionOrderAcrossRemovals) {
    EventAggregator aggregator;
    std::vector<int> log;
    struct Numbered : IEventSubscriber<OtherMessage> {
        // In the initialiser list the name outside the parentheses is the member and the one
        // inside is the parameter.
        Numbered(std::vector<int>& log, int id) : log(log), id(id) {}
        Task OnHandleEventAsync(const OtherMessage&) override {
            log.push_back(id);
            return Task::CompletedTask();
        }
        // Refers to the test's vector, so all subscribers report into one sequence.
        std::vector<int>& log;
        int id;
    };
    std::vector<std::shared_ptr<IEventSubscriber<OtherMessage>>> subs;
    std::vector<SubscriptionToken> tokens;
    for (int i = 0; i < 6; ++i) {
        subs.push_back(std::make_shared<Numbered>(log, i));
        tokens.push_back(aggregator.AddSubscriber<OtherMessage>(subs.back()));
    }
    auto scope = aggregator.CreateScope();
    scope->AddSubscriber<OtherMessage>(subs[1]);  // already subscribed: keeps its place
    EXPECT_TRUE(aggregator.RemoveSubscriber(tokens[2]));
    EXPECT_TRUE(aggregator.RemoveSubscriber<OtherMessage>(subs[4]));
    aggregator.AddSubscriber<OtherMessage>(subs[2]);  // back, now last
    aggregator.PublishEventAsync(OtherMessage{});
    // Removing 2 and 4 from 0 to 5 leaves 0, 1, 3, 5, and the returning 2 joins at the end instead
    // of taking its old place.
    EXPECT_EQ(log, (std::vector<int>{0, 1, 3, 5, 2}));
    scope->Dispose();  // its token stands for the equal subscription
    log.clear();
    aggregator.PublishEventAsync(OtherMessage{});
    // Disposing the scope removed subscriber 1 altogether, although it was first added outside the
    // scope.
    EXPECT_EQ(log, (std::vector<int>{0, 3, 5, 2}));
}

// Unlike equal subscriber objects, the same callback subscribed twice stays two subscriptions,
// hence 2 calls. Unsubscribing a spent or null token does nothing, so one subscription is left and
// the count ends at 3.
TEST_F(EventAggregatorTest, DispatcherWrapsEveryPlainCallback) {
    int calls = 0;
    auto callback = [&calls](const OtherMessage&) { ++calls; };
    auto first = EventDispatcher::Subscribe<OtherMessage>(callback);
    EventDispatcher::Subscribe<OtherMessage>(callback);
    EventDispatcher::Dispatch(OtherMessage());
    EXPECT_EQ(calls, 2);
    EventDispatcher::Unsubscribe(first);
    EventDispatcher::Unsubscribe(first);
    EventDispatcher::Unsubscribe(nullptr);
    EventDispatcher::Dispatch(OtherMessage());
    EXPECT_EQ(calls, 3);
}

TEST_F(EventAggregatorTest, HandlerUnsubscribingItselfFinishesTheMessage) {
    std::vector<std::string> log;
    // Declared first and captured by reference, because the token gets its value only after
    // Subscribe returns; a copy taken by the lambda would still be empty.
    SubscriptionToken token;
    token = EventDispatcher::Subscribe<OtherMessage>([&](const OtherMessage&) {
        log.push_back("self");
        EventDispatcher::Unsubscribe(token);
    });
    EventDispatcher::Subscribe<OtherMessage>([&](const OtherMessage&) { log.push_back("other"); });
    EventDispatcher::Dispatch(OtherMessage());
    EventDispatcher::Dispatch(OtherMessage());
    // The first message still reaches the second handler; only the next one misses the removed
    // handler.
    EXPECT_EQ(log, (std::vector<std::string>{"self", "other", "other"}));
}

// An exception thrown directly by a handler, not stored in its task, leaves Dispatch and ends the
// delivery, so the handler subscribed after it never runs.
TEST_F(EventAggregatorTest, SynchronousErrorsReachTheDispatcher) {
    int later = 0;
    EventDispatcher::Subscribe<OtherMessage>([](const OtherMessage&) { throw std::runtime_error("boom"); });
    EventDispatcher::Subscribe<OtherMessage>([&](const OtherMessage&) { ++later; });
    EXPECT_THROW(EventDispatcher::Dispatch(OtherMessage()), std::runtime_error);
    EXPECT_EQ(later, 0);
}

TEST_F(EventAggregatorTest, OwnedSubscriptionsEndWithTheirOwner) {
    int calls = 0;
    auto anchor = std::make_unique<engine::LifetimeAnchor>();
    EventDispatcher::Subscribe<OtherMessage>(anchor->GetOwner(), [&](const OtherMessage&) { ++calls; });
    EventDispatcher::Dispatch(OtherMessage());
    // Destroying the anchor ends the subscription without any token being used.
    anchor.reset();
    EventDispatcher::Dispatch(OtherMessage());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(EventDispatcher::Aggregator().SubscribersCount(), 0);
}

TEST_F(EventAggregatorTest, ComplexDescriptorWarnsForTypesItDoesNotHandle) {
    engine::CaptureLog log;
    ComplexSubscriberDescriptor descriptor(std::make_shared<Listener>());
    EXPECT_FALSE(descriptor.HandlesEvent<IEvent>());
    IEvent message;
    // An invalid task means that the message was not handled, which differs from a completed one.
    EXPECT_FALSE(descriptor.PublishEventAsync(message).IsValid());
    EXPECT_TRUE(
        log->Contains("Failed to pass an event of type 'Modules.Trellon.Ioc.IEvent' to subscriber of type "
                      "'EventTest.Listener' because the subscriber doesn't inherit interface IEventSubscriber"));
}
