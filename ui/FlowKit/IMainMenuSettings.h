#pragma once
// The main menu's settings: what its buttons call and where it reads its counters. An empty action
// means the button does nothing.
#include <functional>
#include <memory>

#include "ui/FlowKit/IScreenSettings.h"

namespace Modules::UiKit {

namespace ProgressMap {
class IProgressMapDelegate;
}

class IMainMenuSettings : public virtual FlowKit::IScreenSettings {
public:
    using Action = std::function<void()>;

    virtual Action OnPlayClicked() const = 0;
    virtual std::function<int()> GetCurrencyAmount() const = 0;
    virtual std::function<int()> KeysCount() const = 0;
    virtual std::function<bool()> IsBonusLevel() const = 0;
    virtual std::function<bool()> IsRouletteAvailable() const = 0;
    // The progress map's data source; none when the settings provide no map.
    virtual std::shared_ptr<ProgressMap::IProgressMapDelegate> ProgressMapDelegate() const = 0;
    virtual Action OnRouletteClicked() const = 0;
    virtual Action OnBuilderClicked() const = 0;
    virtual Action OnSettingsClicked() const = 0;
    virtual Action OnShopClicked() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IMainMenuSettings) {
    r.Name("Modules.UiKit.IMainMenuSettings").AsInterface().Interface<FlowKit::IScreenSettings>();
}

}  // namespace Modules::UiKit
