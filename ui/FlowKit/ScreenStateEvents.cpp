/*
 * Registers the notifier's type under the interface that screens use.
 */
#include "ui/FlowKit/ScreenStateEvents.h"

namespace Modules::UiKit::FlowKit {

ENGINE_REGISTER_TYPE(ScreenStateEvents) {
    r.Name("Modules.UiKit.FlowKit.ScreenStateEvents").Interface<IScreenStateEvents>();
}

}  // namespace Modules::UiKit::FlowKit
