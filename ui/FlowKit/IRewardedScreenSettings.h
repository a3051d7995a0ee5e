#pragma once
// Settings of a reward screen: the reservation flags it passes to its draws from the rewards pool.
#include "ui/FlowKit/IScreenSettings.h"

namespace Modules::UiKit::FlowKit {

class IRewardedScreenSettings : public virtual IScreenSettings {
public:
    virtual bool ShouldSkipReservedReward() const = 0;
    virtual bool ShouldReserveReward() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IRewardedScreenSettings) {
    r.Name("Modules.UiKit.FlowKit.IRewardedScreenSettings").AsInterface().Interface<IScreenSettings>();
}

}  // namespace Modules::UiKit::FlowKit
