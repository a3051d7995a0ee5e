#pragma once
// Result settings with a chosen target type and part order (the plain record fixes both), as the
// showcase and fixtures hand them to the result screen.
#include "services/Interfaces/ResultUnlockSettings.h"
#include "ui/FlowKit/IScreenSettings.h"

namespace Sprocklet::Meta::Dev {

class ShowcaseResultSettings : public Modules::UiKit::ResultUnlockSettings,
                               public virtual Modules::UiKit::FlowKit::IScreenSettings {
public:
    ShowcaseResultSettings(Modules::UiKit::StarsRewardType type, bool starsFirst, bool fillBuilder = true)
        : type(type), starsFirst(starsFirst), fillBuilder(fillBuilder) {}

    bool FirstShowStarsReward() const override { return starsFirst; }
    Modules::UiKit::StarsRewardType GetStarsRewardType() const override { return type; }
    bool FillBuilderRewardSettings() const override { return fillBuilder; }

    Modules::UiKit::StarsRewardType type;
    bool starsFirst;
    bool fillBuilder;
};

}  // namespace Sprocklet::Meta::Dev
