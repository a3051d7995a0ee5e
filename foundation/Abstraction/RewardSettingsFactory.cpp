/*
 * Builds the default plans as literal state lists plus a reward value, all through Make. Each call
 * returns a fresh value, so a caller may change its copy without affecting others.
 */
#include "foundation/Abstraction/RewardSettingsFactory.h"

namespace Modules::General::Abstraction {

namespace {
// Short aliases that keep the plan tables below readable as rows.
constexpr auto N = RewardedVideoShowingAdsState::None;
constexpr auto R = RewardedVideoShowingAdsState::Rewarded;
constexpr auto F = RewardedVideoShowingAdsState::FreeReward;
}  // namespace

// Overwrites all three fields, so none of the defaults declared in AbTestRvSettings survive: an
// empty main list stays empty instead of becoming the four-entry default.
AbTestRvSettings RewardSettingsFactory::Make(States main, States loop, float value) {
    AbTestRvSettings settings;
    settings.RewardedMain = std::move(main);
    settings.RewardedLoop = std::move(loop);
    settings.RewardValue = value;
    return settings;
}

AbTestRvSettings RewardSettingsFactory::CreateFixed(RewardedVideoShowingAdsState state) {
    return Make({}, {state}, 1.f);
}
AbTestRvSettings RewardSettingsFactory::CreateRewardTickets() {
    return Make({}, {R}, 75.f);
}
AbTestRvSettings RewardSettingsFactory::CreateRewardRoulette() {
    // Six None entries come first, so the main list first offers the video at its seventh entry.
    return Make({N, N, N, N, N, N, R}, {R}, 75.f);
}
AbTestRvSettings RewardSettingsFactory::CreateRewardTicketsBonus() {
    return Make({}, {R}, 5.f);
}
AbTestRvSettings RewardSettingsFactory::CreateRewardStars() {
    return Make({}, {R}, 0.f);
}
AbTestRvSettings RewardSettingsFactory::CreateBuilderDecorReward() {
    return Make({}, {R}, 0.f);
}
AbTestRvSettings RewardSettingsFactory::CreateUnlockBuilderReward() {
    return Make({N, N, R}, {N, N, R}, 0.f);
}
AbTestRvSettings RewardSettingsFactory::CreateResultReward() {
    return Make({}, {R}, 0.f);
}
AbTestRvSettings RewardSettingsFactory::CreateSingleChest() {
    // The main list has eight entries, free at the first and fourth and rewarded at the second and
    // eighth; the loop has nine, rewarded at the third, fifth, eighth and ninth.
    return Make({F, R, N, F, N, N, N, R}, {N, N, R, N, R, N, N, R, R}, 0.f);
}
AbTestRvSettings RewardSettingsFactory::CreateMetaShop() {
    return Make({N, N, N, N, R}, {N, N, N, N, R, N, N, N, R}, 0.f);
}
AbTestRvSettings RewardSettingsFactory::CreatePowerMeter() {
    return Make({N, N, R}, {N, N, N, R}, 0.f);
}

std::vector<int> RewardSettingsFactory::ConvertToInt(const States& states) {
    std::vector<int> values;
    values.reserve(states.size());
    // Keeps order and length, giving each state's underlying enum number; an empty list gives an
    // empty result.
    for (auto state : states) values.push_back(static_cast<int>(state));
    return values;
}

}  // namespace Modules::General::Abstraction
