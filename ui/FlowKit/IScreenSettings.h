#pragma once
// The settings object a flow state hands to its screen or popup; screens talk back to the flow through
// the callbacks of its sub-interfaces. A marker with no members of its own: an item's Initialize takes
// it and a subclass reads its own settings class from it.
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::FlowKit {

class IScreenSettings {
public:
    virtual ~IScreenSettings() = default;
};

ENGINE_REGISTER_TYPE_INLINE(IScreenSettings) {
    r.Name("Modules.UiKit.FlowKit.IScreenSettings").AsInterface();
}

}  // namespace Modules::UiKit::FlowKit
