#pragma once
// Marks a scene component that takes part in the one-instance-per-type bookkeeping.

namespace Modules::General::HelperClasses {

class ISingletonScenelet {
public:
    virtual ~ISingletonScenelet() = default;
    virtual bool IsSingletonObject() const = 0;
};

}  // namespace Modules::General::HelperClasses
