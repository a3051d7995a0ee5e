/*
 * Exercises a state service that keeps values in memory by dotted path and writes them to
 * preferences as well when Set is given true. A first Get loads from the store into memory, while
 * TryGet looks at memory only. Set and a loading Get both call the listener of that exact path.
 * Several tests imitate a restart by building a second service: its memory starts empty, but the
 * preferences last until the test ends.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <utility>
#include <vector>

#include "StateFixture.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/General/Services.h"
#include "foundation/State/DataStateService.h"

using engine::platform::Preferences;
using Modules::General::DataStateService;
using Modules::General::IDataStateService;
using Modules::General::Services;

namespace {
// Records every listener call as (old, new) integers.
struct IntCalls {
    std::vector<std::pair<int, int>> calls;
    // The returned callback holds a pointer to this object, so the object must stay in place for
    // as long as the service may call it. any_cast throws if the value isn't an int, so attach it
    // to integer paths only.
    IDataStateService::UpdateCallback Callback() {
        return [this](const std::any& o, const std::any& n) {
            calls.emplace_back(std::any_cast<int>(o), std::any_cast<int>(n));
        };
    }
};
}  // namespace

using DataStateServiceTest = StateFixture;

TEST_F(DataStateServiceTest, FirstReadLoadsFromTheStoreAndCallsListeners) {
    DataStateService service;
    IntCalls runs;
    service.AddListener("app.runs", runs.Callback());
    EXPECT_EQ(service.Get<int>("app.runs", 0), 0);
    service.Set("app.runs", 1, true);
    // The default of -1 differs from the values in play, so a missing entry can't pass for a
    // stored one.
    EXPECT_EQ(Preferences::GetInt("app.runs", -1), 1);
    // The pair (0, 0) comes from the first Get, which reports the default as the loaded value
    // although the store had no entry. Set then adds (0, 1).
    EXPECT_EQ(runs.calls, (std::vector<std::pair<int, int>>{{0, 0}, {0, 1}}));

    // This service has nothing in memory, so the 1 can only come from the store.
    DataStateService nextRun;
    EXPECT_EQ(nextRun.Get<int>("app.runs", 0), 1);
}

TEST_F(DataStateServiceTest, ListenersHearOnlyTheirExactPath) {
    DataStateService service;
    IntCalls parent, child, removed;
    service.AddListener("prize_pool", parent.Callback());
    service.AddListener("prize_pool.saved_data.x", child.Callback());
    service.AddListener("prize_pool.saved_data", removed.Callback());
    // This listener sits on the very path that is set below, so only its removal keeps it silent.
    // The other two stay silent because a change reaches neither the parent nor the child path.
    service.RemoveListener("prize_pool.saved_data");
    service.Set("prize_pool.saved_data", 5);
    service.Set("prize_pool.saved_data", 5);
    EXPECT_TRUE(parent.calls.empty());
    EXPECT_TRUE(child.calls.empty());
    EXPECT_TRUE(removed.calls.empty());

    IntCalls same;
    service.AddListener("a.b", same.Callback());
    service.Set("a.b", 2);
    service.Set("a.b", 2);  // also called when nothing changes
    // The first pair shows that a path with no value yet reports 0 as the old integer.
    EXPECT_EQ(same.calls, (std::vector<std::pair<int, int>>{{0, 2}, {2, 2}}));
}

TEST_F(DataStateServiceTest, MemoryOnlyValuesAreGoneNextRun) {
    {
        DataStateService service;
        // Without the third argument the value isn't written to the store, so the next service
        // answers its default 0 instead of 42.
        service.Set("level.score", 42);
        EXPECT_EQ(service.Get<int>("level.score", 0), 42);
    }
    DataStateService nextRun;
    EXPECT_EQ(nextRun.Get<int>("level.score", 0), 0);
}

TEST_F(DataStateServiceTest, TryGetConsultsMemoryOnly) {
    Preferences::SetInt("app.runs", 3);
    DataStateService service;
    int value = -1;
    // The store already holds 3, yet TryGet fails because nothing has loaded it. The Get below
    // puts it in memory, and from then on TryGet finds it.
    EXPECT_FALSE(service.TryGet("app.runs", value));
    EXPECT_EQ(service.Get<int>("app.runs", 0), 3);
    EXPECT_TRUE(service.TryGet("app.runs", value));
    EXPECT_EQ(value, 3);
}

TEST_F(DataStateServiceTest, RemoveDeletesTheKeyAndOnlyAValueOfThatName) {
    DataStateService service;
    service.Set("prize_pool.saved_data", 7, true);
    Preferences::SetInt("prize_pool", 1);
    // The service never loaded this path, yet Remove still deletes its store entry. The value at
    // "prize_pool.saved_data" survives, since the dot doesn't make it part of what is removed.
    service.Remove("prize_pool");
    EXPECT_FALSE(Preferences::HasKey("prize_pool"));
    int value = 0;
    EXPECT_TRUE(service.TryGet("prize_pool.saved_data", value));

    // For a path that is both in memory and in the store, one call clears both.
    service.Remove("prize_pool.saved_data");
    EXPECT_FALSE(service.TryGet("prize_pool.saved_data", value));
    EXPECT_FALSE(Preferences::HasKey("prize_pool.saved_data"));
}

TEST_F(DataStateServiceTest, EveryValueKindWritesThroughAndReadsBack) {
    const engine::DateTime when(2025, 5, 6, 7, 8, 9, engine::DateTimeKind::Utc);
    {
        DataStateService service;
        service.Set("s.flag", true, true);
        service.Set("s.ratio", 0.25f, true);
        service.Set("s.name", "pipes", true);
        service.Set("s.when", when, true);
        service.Set("s.list", std::vector<int>{4, 5}, true);
    }
    // A flag is stored as the integer 1 and a list as JSON text, the same forms that
    // CustomPlayerPrefs uses. The writing service is gone by now, so the reads below have to
    // decode the store.
    EXPECT_EQ(Preferences::GetInt("s.flag"), 1);
    EXPECT_EQ(Preferences::GetString("s.list"), "[4,5]");
    DataStateService service;
    EXPECT_TRUE(service.Get<bool>("s.flag", false));
    // 0.25 is exact in binary, so plain equality is enough.
    EXPECT_EQ(service.Get<float>("s.ratio", 0.f), 0.25f);
    EXPECT_EQ(service.Get<std::string>("s.name", ""), "pipes");
    EXPECT_EQ(service.Get<engine::DateTime>("s.when", {}).Ticks(), when.Ticks());
    EXPECT_EQ(service.Get<std::vector<int>>("s.list", {}), (std::vector<int>{4, 5}));
    // The read above has already loaded this path as a string. Asking for another type throws; it
    // neither converts the value nor answers the default.
    EXPECT_THROW(service.Get<int>("s.name", 0), engine::InvalidCastException);
}

TEST_F(DataStateServiceTest, UnreadableStoredValuesAnswerTheDefaultWithAnError) {
    Preferences::SetString("bad.date", "yesterday");
    Preferences::SetString("bad.json", "{\"a\":");
    DataStateService service;
    engine::CaptureLog log;
    EXPECT_EQ(service.Get<engine::DateTime>("bad.date", engine::DateTime(1999, 1, 1)).Year(), 1999);
    EXPECT_EQ(service.Get<std::vector<int>>("bad.json", {1}), (std::vector<int>{1}));
    // Each of the two reads reports one error, and neither failure throws.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
    EXPECT_EQ(Preferences::GetString("bad.json"), "{\"a\":");  // the stored text stays
}

TEST_F(DataStateServiceTest, InstanceIsCachedAndRegistered) {
    auto first = DataStateService::Instance();
    // Repeated calls share one object, and that object is also what a lookup by interface returns,
    // so both routes see the same state.
    EXPECT_EQ(DataStateService::Instance(), first);
    EXPECT_EQ(Services::GetService<IDataStateService>(), first);
}
