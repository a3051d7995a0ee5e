/*
 * Builds the placement presets, each a placement name with a main list, a loop list and a reward
 * value. Each accessor keeps its preset in a function-local static, so it is built once, on the
 * first call, and the returned reference stays valid until the program ends. Callers share that
 * one constant object and must copy it to change it.
 */
#include "ui/FlowKit/SprockletFlowAbTestPlacementsPreset.h"

#include <utility>
#include <vector>

namespace Modules::UiKit::FlowKit {

namespace {

using General::Abstraction::AbTestRvSettings;
using State = General::Abstraction::RewardedVideoShowingAdsState;
// One-letter names keep the schedules below readable as rows.
constexpr State N = State::None;
constexpr State R = State::Rewarded;
constexpr State F = State::FreeReward;

// The lists are taken by value and moved into the settings, and either may be empty.
SprockletFlowAbTestPlacementsPreset::Preset Make(const char* placement, std::vector<State> main,
                                                 std::vector<State> loop, float reward) {
    AbTestRvSettings settings;
    settings.RewardedMain = std::move(main);
    settings.RewardedLoop = std::move(loop);
    settings.RewardValue = reward;
    return {placement, std::move(settings)};
}

}  // namespace

const SprockletFlowAbTestPlacementsPreset::Preset& SprockletFlowAbTestPlacementsPreset::BuilderDecorAbTestData() {
    static const Preset preset = Make("BuilderDecor", {R}, {R}, 0.f);
    return preset;
}

const SprockletFlowAbTestPlacementsPreset::Preset& SprockletFlowAbTestPlacementsPreset::SingleChestAbTestData() {
    // The main list has three free entries, two rewarded ones and one with none; the loop has four
    // rewarded entries, then one with none.
    static const Preset preset = Make("SingleChestReward", {F, F, F, R, R, N}, {R, R, R, R, N}, 0.f);
    return preset;
}

const SprockletFlowAbTestPlacementsPreset::Preset& SprockletFlowAbTestPlacementsPreset::ResultStarsAbTestData() {
    // The main list is empty, so the loop list holds the whole schedule.
    static const Preset preset = Make("ResultStarsReward", {}, {R}, 0.f);
    return preset;
}

const SprockletFlowAbTestPlacementsPreset::Preset& SprockletFlowAbTestPlacementsPreset::ResultCoinsAbTestData() {
    static const Preset preset = Make("ResultCoinsReward", {}, {R}, 3.f);
    return preset;
}

const SprockletFlowAbTestPlacementsPreset::Preset& SprockletFlowAbTestPlacementsPreset::PowerMeterAbTestData() {
    // Entries three and seven of the main list are rewarded, and the last of the five in the loop.
    static const Preset preset = Make("PowerMeterReward", {N, N, R, N, N, N, R, N}, {N, N, N, N, R}, 1.f);
    return preset;
}

const SprockletFlowAbTestPlacementsPreset::Preset& SprockletFlowAbTestPlacementsPreset::ThreeItemShopAbTestData() {
    static const Preset preset = Make("ThreeItemShopReward", {N, N, N, N, N, R}, {N, N, N, N, R}, 5.f);
    return preset;
}

const SprockletFlowAbTestPlacementsPreset::Preset& SprockletFlowAbTestPlacementsPreset::RouletteAbTestData() {
    // Eight main entries without a video, then a loop of a single rewarded entry.
    static const Preset preset = Make("RouletteReward", std::vector<State>(8, N), {R}, 1.f);
    return preset;
}

}  // namespace Modules::UiKit::FlowKit
