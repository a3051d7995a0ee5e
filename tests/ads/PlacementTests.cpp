// Availability parameters and placements: ordering, copies at construction, short-circuit evaluation,
// combined checkers, the interstitial fallback to "Default" and the builder's errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/Placements/AdPlacementsController.h"
#include "engine/core/base/Exceptions.h"

namespace {

using namespace Modules::Advertising;

// Makes parameters with a fixed answer that log each evaluation as name@placement. The log shows
// which parameters were asked, in what order and under which placement name.
struct Probe {
    std::vector<std::string> ran;
    // The parameter's function captures this Probe, so the Probe must stay in place and outlive
    // every parameter and placement made from it.
    AdAvailabilityParameter Make(AdModule module, const std::string& name, bool answer, int priority = 0) {
        return AdAvailabilityParameter(
            module, name,
            [this, name, answer](const std::string& placement) {
                ran.push_back(name + "@" + placement);
                return answer;
            },
            priority);
    }
};

// Gives the names in the order the placement stores them, which is after sorting by priority.
std::vector<std::string> Names(const AdPlacementSpec& spec) {
    std::vector<std::string> names;
    for (const auto& p : spec.AdAvailabilityParameters()) names.push_back(p.ParameterName);
    return names;
}

// Lower priorities come first, and equal ones keep the child's own parameters ahead of the
// parent's. Here First has -5, Own and P1 both 0, and Last 100, which gives First, Own, P1, Last.
TEST(AdPlacementsTest, OwnParametersComeBeforeTheParentsAtEqualPriorityAndPrioritySorts) {
    Probe probe;
    std::vector<AdAvailabilityParameter> parentList{probe.Make(AdModule::Interstitial, "P1", true),
                                                    probe.Make(AdModule::Interstitial, "Last", true, 100)};
    AdPlacementSpec parent(AdModule::Interstitial, "Default", &parentList, nullptr);
    std::vector<AdAvailabilityParameter> own{probe.Make(AdModule::Interstitial, "Own", true),
                                             probe.Make(AdModule::Interstitial, "First", true, -5)};
    AdPlacementSpec child("Gallery", parent, &own, nullptr);
    EXPECT_EQ(Names(child), (std::vector<std::string>{"First", "Own", "P1", "Last"}));
    EXPECT_EQ(child.PlacementModule(), AdModule::Interstitial);
    EXPECT_TRUE(child.IsAvailable());
    // Parameters are asked with the child's own name.
    EXPECT_EQ(probe.ran.front(), "First@Gallery");
}

// Parameters run in order up to the first false: A passes, B refuses, C is not asked. The checker
// comes after the parameters, so it is not reached either.
TEST(AdPlacementsTest, EvaluationStopsAtTheFirstFalseAndAnEmptyListAsksOnlyTheChecker) {
    Probe probe;
    std::vector<AdAvailabilityParameter> list{probe.Make(AdModule::Banner, "A", true),
                                              probe.Make(AdModule::Banner, "B", false),
                                              probe.Make(AdModule::Banner, "C", true)};
    bool checkerRan = false;
    // The checker notes that it ran and returns true, since the assignment yields its value. The
    // refusal can therefore only come from B.
    AdPlacementSpec spec(AdModule::Banner, "Default", &list, [&](const std::string&) { return checkerRan = true; });
    EXPECT_FALSE(spec.IsAvailable());
    EXPECT_EQ(probe.ran, (std::vector<std::string>{"A@Default", "B@Default"}));
    EXPECT_FALSE(checkerRan);

    // With neither parameters nor a checker there is nothing to refuse, so the placement counts as
    // available.
    AdPlacementSpec empty(AdModule::Banner, "Empty", nullptr, nullptr);
    EXPECT_TRUE(empty.IsAvailable());
    AdPlacementSpec refused(AdModule::Banner, "No", nullptr, [](const std::string&) { return false; });
    EXPECT_FALSE(refused.IsAvailable());
}

// Unlike the parameter list, combined checkers do not stop early. The child's own checker refuses,
// yet the parent's still runs once, so any side effect in a parent checker happens even when the
// answer is already false.
TEST(AdPlacementsTest, CombinedCheckerRunsBothSidesEvenAfterAFalse) {
    int parentRuns = 0;
    AdPlacementSpec parent(AdModule::Interstitial, "Default", nullptr, [&](const std::string&) {
        ++parentRuns;
        return true;
    });
    AdPlacementSpec child("Child", parent, nullptr, [](const std::string&) { return false; });
    EXPECT_FALSE(child.IsAvailable());
    EXPECT_EQ(parentRuns, 1);
}

// A child takes over its parent's parameters when it is built and does not follow the parent's
// name later. Replacing Default with a version that refuses changes Default alone; Child goes on
// with Own and Old, which both pass.
TEST(AdPlacementsTest, ChildKeepsTheParentAsBuiltWhenTheParentIsReplaced) {
    Probe probe;
    auto lib = std::make_shared<AdAvailabilityParametersLib>();
    auto placements = std::make_shared<AdPlacementsController>();
    lib->Add({probe.Make(AdModule::Interstitial, "Old", true), probe.Make(AdModule::Interstitial, "New", false),
              probe.Make(AdModule::Interstitial, "Own", true)});
    AdPlacementBuilder builder(lib, placements);
    placements->AddPlacement(builder.CreatePlacementSpec(AdPlacementModel(AdModule::Interstitial, "Default", {"Old"})));
    // Has to be built while Default still holds Old. Built after the replacement below, it would
    // have inherited New and been refused.
    placements->AddPlacement(builder.CreatePlacementSpec(
        AdPlacementModel(AdModule::Interstitial, "Child", "Default", std::vector<std::string>{"Own"})));
    placements->AddPlacement(builder.CreatePlacementSpec(AdPlacementModel(AdModule::Interstitial, "Default", {"New"})));

    EXPECT_EQ(Names(*placements->GetPlacement(AdModule::Interstitial, "Child")),
              (std::vector<std::string>{"Own", "Old"}));
    EXPECT_TRUE(placements->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Child"));
    EXPECT_FALSE(placements->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Default"));
}

TEST(AdPlacementsTest, UnknownInterstitialNameGetsAStoredCopyOfDefault) {
    Probe probe;
    auto placements = std::make_shared<AdPlacementsController>();
    std::vector<AdAvailabilityParameter> list{probe.Make(AdModule::Interstitial, "Gate", true)};
    placements->AddPlacement(std::make_shared<AdPlacementSpec>(AdModule::Interstitial, "Default", &list, nullptr));
    // GetPlacement is a plain lookup: it returns null for an unknown name and does not fall back
    // to Default.
    ASSERT_EQ(placements->GetPlacement(AdModule::Interstitial, "Somewhere"), nullptr);

    // The availability query, by contrast, changes the controller: for an unknown interstitial
    // name it stores a copy of Default under that name. The copy's parameters are then asked with
    // the new name, not with Default.
    EXPECT_TRUE(placements->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Somewhere"));
    auto copy = placements->GetPlacement(AdModule::Interstitial, "Somewhere");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Names(*copy), (std::vector<std::string>{"Gate"}));
    EXPECT_EQ(probe.ran.back(), "Gate@Somewhere");
    EXPECT_TRUE(placements->IsAdModuleByPlacementAvailable(AdModule::Interstitial, "Somewhere"));
    EXPECT_EQ(placements->GetPlacement(AdModule::Interstitial, "Somewhere"), copy);  // found directly now
}

// Covers a module with no placements at all, then one that has a placement but neither the name
// asked for nor a Default. Both answer false, and the failed query stores nothing under the
// unknown name.
TEST(AdPlacementsTest, MissingModuleOrDefaultAnswersFalse) {
    AdPlacementsController placements;
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::Banner, "Default"));
    placements.AddPlacement(std::make_shared<AdPlacementSpec>(AdModule::RewardedVideo, "Shop", nullptr, nullptr));
    EXPECT_FALSE(placements.IsAdModuleByPlacementAvailable(AdModule::RewardedVideo, "Other"));
    EXPECT_EQ(placements.GetPlacement(AdModule::RewardedVideo, "Other"), nullptr);
}

TEST(AdPlacementsTest, BuilderErrors) {
    auto lib = std::make_shared<AdAvailabilityParametersLib>();
    auto placements = std::make_shared<AdPlacementsController>();
    AdPlacementBuilder builder(lib, placements);
    // A parameter name that the library does not hold is an error when the placement is built, not
    // later when it is evaluated.
    EXPECT_THROW(builder.CreatePlacementSpec(AdPlacementModel(AdModule::Interstitial, "X", {"Nope"})),
                 engine::KeyNotFoundException);
    try {
        // The parent is what cannot be found, but the message names the placement being built, X,
        // and not the parent Missing. Keep this in mind when reading such an error.
        builder.CreatePlacementSpec(AdPlacementModel(AdModule::Interstitial, "X", "Missing", {}));
        FAIL() << "no error";
    } catch (const engine::ArgumentException& e) {
        EXPECT_STREQ(e.what(), "Interstitial placement with name X doesn't exist");
    }
}

// The library is keyed by module and name together. A second Gate for the banner replaces the
// first, while the same name under the interstitial module is still unknown and throws.
TEST(AdPlacementsTest, ReplacingAParameterKeepsTheNewOne) {
    Probe probe;
    AdAvailabilityParametersLib lib;
    lib.Add(probe.Make(AdModule::Banner, "Gate", true));
    lib.Add(probe.Make(AdModule::Banner, "Gate", false));
    EXPECT_FALSE(lib.GetAdAvailabilityParameter(AdModule::Banner, "Gate").IsAvailable("p"));
    EXPECT_THROW(lib.GetAdAvailabilityParameter(AdModule::Interstitial, "Gate"), engine::KeyNotFoundException);
}

}  // namespace
