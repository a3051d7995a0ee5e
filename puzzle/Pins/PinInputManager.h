#pragma once
// The touch input of a segment's pins; created and owned by the pipes controller.
namespace Sprocklet::Pipes {

class PinInputManager {
public:
    PinInputManager() = default;
    PinInputManager(const PinInputManager&) = delete;
    PinInputManager& operator=(const PinInputManager&) = delete;
    virtual ~PinInputManager() = default;
    // Stops receiving pointer events.
    virtual void StopReceivingEvents() {}
};

}  // namespace Sprocklet::Pipes
