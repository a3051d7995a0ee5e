/*
 * Checks delegates, events and a collection that announces its changes through an event. A
 * delegate is a callable that can be compared and hashed; an event keeps delegates in order, with
 * or without an owner, and raises over a snapshot of its list. Handlers write to local logs and
 * counters captured by reference, and what they leave there shows which ran and in what order. The
 * file-level counter freeCalls is reset by the test that reads it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/Delegate.h"
#include "engine/core/meta/Event.h"
#include "engine/core/meta/ObservableCollection.h"

using namespace engine;

namespace {

// Target for bound methods. Hit and Other share a signature, so only the method itself can tell
// their delegates apart, and Virt adds 1 here but 10 in Derived, so the total shows which body
// ran.
struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    void Other() {}
    int Read() const { return hits; }
    virtual void Virt() { ++hits; }
    virtual ~Counter() = default;
};

struct SecondBase {
    int pad = 0;
    void Poke() { ++pad; }
};

// Counter comes first, so the SecondBase part lies at an offset within the object. Binding Poke
// through a Derived pointer therefore has to adjust the address.
struct Derived : Counter, SecondBase {
    void Virt() override { hits += 10; }
};

int freeCalls = 0;
void FreeA() {
    ++freeCalls;
}
void FreeB() {}

using Action = Delegate<void()>;

}  // namespace

TEST(Delegate, IdentityTable) {
    Counter a, b;
    auto lambda = [] {};
    // A copy keeps the identity of its source, whereas wrapping the same lambda twice gives two
    // unequal delegates, since lambdas have no equality of their own.
    const Action wrapped(lambda);
    const Action copied = wrapped;
    struct Row {
        const char* name;
        Action left, right;
        bool equal;
    };
    // In the keyed rows identity comes from the object and the key alone: the two lambdas have
    // different types, yet the delegates are equal when the keys match.
    const std::vector<Row> rows = {
        {"member, same object", Action(&a, &Counter::Hit), Action(&a, &Counter::Hit), true},
        {"member, other object", Action(&a, &Counter::Hit), Action(&b, &Counter::Hit), false},
        {"other member, same object", Action(&a, &Counter::Hit), Action(&a, &Counter::Other), false},
        {"free, same function", Action(&FreeA), Action(&FreeA), true},
        {"free, other function", Action(&FreeA), Action(&FreeB), false},
        {"copied function object", wrapped, copied, true},
        {"separately wrapped lambdas", Action(lambda), Action(lambda), false},
        {"keyed, same key", Action::Keyed(&a, 1, [] {}), Action::Keyed(&a, 1, [] {}), true},
        {"keyed, other key", Action::Keyed(&a, 1, [] {}), Action::Keyed(&a, 2, [] {}), false},
        {"null and null", Action(), Action(nullptr), true},
        {"null and free", Action(), Action(&FreeA), false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(r.left == r.right, r.equal) << r.name;
        // Equal delegates must hash alike, or a hashed set would keep both. Unequal ones may
        // collide, so nothing is asked of their hashes.
        if (r.equal) {
            EXPECT_EQ(r.left.Hash(), r.right.Hash()) << r.name;
        }
    }
}

TEST(Delegate, InheritedMethodsKeepIdentityAndRightSubobject) {
    Derived d;
    // The same inherited method bound through the derived and the base pointer is one delegate.
    EXPECT_EQ(Action(&d, &SecondBase::Poke), Action(static_cast<SecondBase*>(&d), &SecondBase::Poke));
    // Without the address adjustment, Poke would increment some other part of the object and pad
    // would stay 0.
    Action(&d, &SecondBase::Poke)();
    EXPECT_EQ(d.pad, 1);
    // Virtual dispatch goes to the override.
    Action(static_cast<Counter*>(&d), &Counter::Virt)();
    EXPECT_EQ(d.hits, 10);
    const Counter& c = d;
    EXPECT_EQ((Delegate<int()>(&c, &Counter::Read))(), 10);
}

TEST(Delegate, InvokesAndRefusesNull) {
    freeCalls = 0;
    Action{&FreeA}();
    int captured = 0;
    // The lambda returns a running total: 3, then 3 + 4 = 7.
    Delegate<int(int)> add([&captured](int x) { return captured += x; });
    EXPECT_EQ(add(3), 3);
    EXPECT_EQ(add.Invoke(4), 7);
    EXPECT_EQ(freeCalls, 1);
    Action none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == nullptr);
    EXPECT_THROW(none(), InvalidOperationException);
    // The two separate wraps of FreeA are equal, so the set keeps one of them beside FreeB.
    std::unordered_set<Action> set{Action(&FreeA), Action(&FreeA), Action(&FreeB)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(Event, DuplicatesRunTwiceAndRemoveTakesLastEqual) {
    std::vector<std::string> log;
    Event<> evt;
    evt.Raise();  // nothing subscribed: nothing happens
    const Action x([&] { log.push_back("x"); });
    const Action y([&] { log.push_back("y"); });
    evt.AddUnowned(x);
    evt.AddUnowned(y);
    evt.AddUnowned(x);
    evt.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"x", "y", "x"}));
    // From x, y, x the last x goes. Taking the first would leave y, x, which the next log would
    // show.
    EXPECT_TRUE(evt.Remove(x));
    log.clear();
    evt.Raise();
    EXPECT_EQ(log, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(evt.Remove(x));
    // Both copies of x are gone by now, so there is nothing left to remove and only y is counted.
    EXPECT_FALSE(evt.Remove(x));
    EXPECT_EQ(evt.Count(), 1u);
}

TEST(Event, RaiseIteratesSnapshot) {
    std::vector<std::string> log;
    Event<int> evt;
    Delegate<void(int)> late([&](int) { log.push_back("late"); });
    Delegate<void(int)> victim([&](int) { log.push_back("victim"); });
    // Changes the event in the middle of a raise, and only for the value 1, so the second raise
    // shows the settled list.
    Delegate<void(int)> first([&](int v) {
        log.push_back("first" + std::to_string(v));
        if (v == 1) {
            evt.AddUnowned(late);
            evt.Remove(victim);
        }
    });
    evt.AddUnowned(first);
    evt.AddUnowned(victim);
    evt.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first1", "victim"}));  // removed one still ran, added one did not
    log.clear();
    evt.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"first2", "late"}));
}

TEST(Event, OwnedSubscriptionsArePrunedWhenOwnerDies) {
    int hits = 0;
    Event<> evt;
    auto anchor = std::make_unique<LifetimeAnchor>();
    // The handlers add 1 and 100, so the total tells who ran: 101 means both, and a further 100
    // means only the global one.
    evt.Add(anchor->GetOwner(), Action([&] { ++hits; }));
    evt.Add(Owner::Global(), Action([&] { hits += 100; }));
    evt.Raise();
    EXPECT_EQ(hits, 101);
    anchor.reset();
    // The dead entry is left out of the count before any further raise has taken place.
    EXPECT_EQ(evt.Count(), 1u);
    evt.Raise();
    EXPECT_EQ(hits, 201);
    evt.Add(Owner(), Action([&] { ++hits; }));  // no owner: never alive
    evt.Raise();
    EXPECT_EQ(hits, 301);
}

TEST(Event, HandlerMayDestroyTheEvent) {
    auto evt = std::make_unique<Event<>>();
    int hits = 0;
    {
        // Goes out of scope before the raise, so the list holds a dead entry at the moment a
        // handler destroys the event. The dead handler adds nothing; the two live counting
        // handlers make hits 2.
        LifetimeAnchor dead;
        evt->Add(dead.GetOwner(), Action([&] { ++hits; }));
        evt->AddUnowned(Action([&] { ++hits; }));
    }
    // Destroys the event while its own Raise is still running, so Raise must not touch the event's
    // members once a handler has returned.
    evt->AddUnowned(Action([&] { evt.reset(); }));
    evt->AddUnowned(Action([&] { ++hits; }));  // in the snapshot: still runs
    evt->Raise();
    EXPECT_EQ(evt, nullptr);
    EXPECT_EQ(hits, 2);
}

TEST(Event, HandlerExceptionReachesRaiserAndLaterRaisesWork) {
    Event<> evt;
    int after = 0;
    evt.AddUnowned(Action([] { throw InvalidOperationException("boom"); }));
    evt.AddUnowned(Action([&] { ++after; }));
    // The exception is not swallowed, and it stops the handlers that come after the one that
    // threw.
    EXPECT_THROW(evt.Raise(), InvalidOperationException);
    EXPECT_EQ(after, 0);
    evt.AddUnowned(Action([&] { ++after; }));  // the list is still usable
    EXPECT_EQ(evt.Count(), 3u);
}

// Large lists are indexed and compacted; the order, the duplicates rule and the snapshot must hold
// across that exactly as for a small list.
TEST(Event, LargeListsKeepOrderAcrossRemovalsAndSweeps) {
    constexpr int n = 200;
    std::vector<int> log;
    std::vector<Delegate<void()>> handlers;
    for (int i = 0; i < n; ++i) handlers.emplace_back([&log, i] { log.push_back(i); });
    Event<> evt;
    std::vector<std::unique_ptr<LifetimeAnchor>> owners;
    for (int i = 0; i < n; ++i) {
        owners.push_back(std::make_unique<LifetimeAnchor>());
        // One owner per handler, so that single entries can die without touching their neighbours.
        evt.Add(owners.back()->GetOwner(), handlers[static_cast<std::size_t>(i)]);
    }
    evt.AddUnowned(handlers[5]);  // a duplicate at the end
    // Remove the older half, oldest first, and let every third of the rest die.
    for (int i = 0; i < n / 2; ++i) ASSERT_TRUE(evt.Remove(handlers[static_cast<std::size_t>(i)])) << i;
    EXPECT_FALSE(evt.Remove(handlers[7]));
    // Kills 100, 103 and so on up to 199, which is 34 of the remaining 100 entries.
    for (int i = n / 2; i < n; i += 3) owners[static_cast<std::size_t>(i)].reset();
    // The 600 fillers do not log, so they force growth without changing the expected output.
    for (int i = 0; i < 3 * n; ++i) evt.AddUnowned(Action([] {}));  // grows past several sweeps
    log.clear();
    evt.Raise();
    // Removing handler 5 took its last equal entry, the duplicate at the end: the first one stays.
    std::vector<int> expected{5};
    for (int i = n / 2; i < n; ++i)
        if ((i - n / 2) % 3 != 0) expected.push_back(i);
    // Handler 5 keeps its early place, followed by 101, 102, 104 and so on: 67 entries in their
    // original order.
    EXPECT_EQ(log, expected);
    // A dead duplicate is never removed in place of the live entry.
    int hits = 0;
    const Action h([&] { ++hits; });
    LifetimeAnchor dying;
    evt.Add(Owner::Global(), h);
    evt.Add(dying.GetOwner(), h);
    // The dead entry is the last equal one, so a plain search from the end would meet it first.
    // Removing that one would leave the live entry behind and hits would become 1.
    dying.Kill();
    EXPECT_TRUE(evt.Remove(h));
    evt.Raise();
    EXPECT_EQ(hits, 0);
}

TEST(ObservableCollection, ReportsEachChange) {
    ObservableCollection<int> items;
    std::vector<std::string> seen;
    items.CollectionChanged.AddUnowned(
        Delegate<void(const ObservableCollection<int>&, const CollectionChangedArgs<int>&)>(
            [&](const ObservableCollection<int>& c, const CollectionChangedArgs<int>& a) {
                // Takes the first new item, else the first old one, else 0, so a change that
                // carries no items can still be logged.
                const int item = !a.newItems.empty() ? a.newItems[0] : !a.oldItems.empty() ? a.oldItems[0] : 0;
                // Each line reads action:item@newIndex/oldIndex n=count. An index of -1 means that
                // side does not apply, and the count is the one after the change.
                seen.push_back(std::to_string(static_cast<int>(a.action)) + ":" + std::to_string(item) + "@" +
                               std::to_string(a.newStartingIndex) + "/" + std::to_string(a.oldStartingIndex) +
                               " n=" + std::to_string(c.Count()));
            }));
    items.Add(5);
    items.Add(6);
    items.Insert(0, 4);
    items.Set(1, 7);
    // The items are 4, 7, 6 here and become 7, 6, 4, so the later removal of 6 is reported at
    // index 1.
    items.Move(0, 2);
    EXPECT_TRUE(items.Remove(6));
    // Nothing is removed, so no entry for it appears in the log.
    EXPECT_FALSE(items.Remove(42));
    items.Clear();
    EXPECT_EQ(seen, (std::vector<std::string>{"0:5@0/-1 n=1", "0:6@1/-1 n=2", "0:4@0/-1 n=3", "2:7@1/1 n=3",
                                              "3:4@2/0 n=3", "1:6@-1/1 n=2", "4:0@-1/-1 n=0"}));
    EXPECT_THROW(items.RemoveAt(0), ArgumentOutOfRangeException);
}
