#pragma once
// Settings of a screen that offers a rewarded video: the flow enters its state only while the
// placement shows ads at the current level.
#include <string>

#include "ui/FlowKit/IScreenSettings.h"

namespace Modules::UiKit::FlowKit {

class IAdvertisedScreenSettings : public virtual IScreenSettings {
public:
    // The rewarded placement id.
    virtual std::string Placement() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IAdvertisedScreenSettings) {
    r.Name("Modules.UiKit.FlowKit.IAdvertisedScreenSettings").AsInterface().Interface<IScreenSettings>();
}

}  // namespace Modules::UiKit::FlowKit
