#pragma once
// The roulette service's answer to the kit flow's question whether the roulette can be offered now.
#include "meta/Roulette/RouletteService.h"
#include "ui/FlowKit/IRouletteAvailability.h"

namespace Modules::UiKit {

class RouletteAvailability : public FlowKit::IRouletteAvailability {
public:
    bool IsRouletteAvailable(const std::shared_ptr<FlowKit::IScreenSettings>& rouletteSettings) const override {
        return RouletteService::IsRouletteAvailable(rouletteSettings);
    }
};

ENGINE_REGISTER_TYPE_INLINE(RouletteAvailability) {
    r.Name("Modules.UiKit.RouletteAvailability").Interface<FlowKit::IRouletteAvailability>().Constructor<>();
}

}  // namespace Modules::UiKit
