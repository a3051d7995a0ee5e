#pragma once
// The A/B data of the kit's template flow: the rewarded-placement schedules, the roulette's refresh
// interval and coin prizes, and the builder's decor-preview switch.
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Abstraction/Contracts.h"

namespace Modules::UiKit {

// The roulette's A/B values.
class IRouletteAbTestData {
public:
    virtual ~IRouletteAbTestData() = default;
    // Seconds between free spins.
    virtual int RouletteRefreshInterval() const = 0;
    virtual void SetRouletteRefreshInterval(int seconds) = 0;
    virtual const std::vector<int>& RouletteCurrencyRewards() const = 0;
    virtual void SetRouletteCurrencyRewards(std::vector<int> rewards) = 0;
};

// The builder's A/B value.
class IBuilderAbTestData {
public:
    virtual ~IBuilderAbTestData() = default;
    virtual bool IsDecorPreviewAvailable() const = 0;
    virtual void SetIsDecorPreviewAvailable(bool value) = 0;
};

namespace FlowKit {

class ISprockletAbTestData : public General::Abstraction::IAbTestRewardSettingsData,
                             public IRouletteAbTestData,
                             public IBuilderAbTestData {};

}  // namespace FlowKit

ENGINE_REGISTER_TYPE_INLINE(IRouletteAbTestData) {
    r.Name("Modules.UiKit.IRouletteAbTestData").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IBuilderAbTestData) {
    r.Name("Modules.UiKit.IBuilderAbTestData").AsInterface();
}

namespace FlowKit {
ENGINE_REGISTER_TYPE_INLINE(ISprockletAbTestData) {
    r.Name("Modules.UiKit.FlowKit.ISprockletAbTestData")
        .AsInterface()
        .Interface<General::Abstraction::IAbTestRewardSettingsData>()
        .Interface<IRouletteAbTestData>()
        .Interface<IBuilderAbTestData>();
}
}  // namespace FlowKit

}  // namespace Modules::UiKit
