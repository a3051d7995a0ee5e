/*
 * Keeps the flow's A/B values in memory, starting from code defaults that the setters can replace
 * one by one. The list getters return references into the record, so a reference taken earlier
 * shows the new contents after a set and must not outlive the record.
 */
#pragma once
// The kit template flow's A/B record with its code defaults: the seven placement presets, decor
// preview on, a 12-hour roulette refresh and coin prizes 50, 70, 90, 110.
#include <vector>

#include "ui/FlowKit/ISprockletAbTestData.h"

namespace Modules::UiKit::FlowKit {

class SprockletAbTestData : public ISprockletAbTestData {
public:
    SprockletAbTestData();

    const std::vector<General::Abstraction::RvPlacementAbTestData>& GetRewardsSettings() const override {
        return rewardsSettings;
    }
    // Not part of an override, unlike the other setters here: it is called through this class.
    void SetRewardsSettings(std::vector<General::Abstraction::RvPlacementAbTestData> value) {
        rewardsSettings = std::move(value);
    }
    bool IsDecorPreviewAvailable() const override { return isDecorPreviewAvailable; }
    void SetIsDecorPreviewAvailable(bool value) override { isDecorPreviewAvailable = value; }
    int RouletteRefreshInterval() const override { return rouletteRefreshInterval; }
    void SetRouletteRefreshInterval(int seconds) override { rouletteRefreshInterval = seconds; }
    const std::vector<int>& RouletteCurrencyRewards() const override { return rouletteCurrencyRewards; }
    void SetRouletteCurrencyRewards(std::vector<int> rewards) override { rouletteCurrencyRewards = std::move(rewards); }

private:
    std::vector<General::Abstraction::RvPlacementAbTestData> rewardsSettings;
    bool isDecorPreviewAvailable = true;
    // In seconds: 12 * 60 * 60 = 43200.
    int rouletteRefreshInterval = 43200;
    std::vector<int> rouletteCurrencyRewards{50, 70, 90, 110};
};

ENGINE_DECLARE_TYPE(SprockletAbTestData);

}  // namespace Modules::UiKit::FlowKit
