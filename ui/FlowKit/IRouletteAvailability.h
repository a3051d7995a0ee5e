#pragma once
// Whether the roulette can be offered now, for the roulette state's settings: answered by the reward
// screens' roulette service, which registers it in the global service registry. The kit's template
// flow asks it; without one registered the roulette counts as unavailable.
#include <memory>

#include "engine/core/meta/TypeRegistry.h"
#include "ui/FlowKit/IScreenSettings.h"

namespace Modules::UiKit::FlowKit {

class IRouletteAvailability {
public:
    virtual ~IRouletteAvailability() = default;
    virtual bool IsRouletteAvailable(const std::shared_ptr<IScreenSettings>& rouletteSettings) const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IRouletteAvailability) {
    r.Name("Modules.UiKit.FlowKit.IRouletteAvailability").AsInterface();
}

}  // namespace Modules::UiKit::FlowKit
