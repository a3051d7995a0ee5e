#pragma once
// The touch input of a segment's valves; created and owned by the pipes controller.
namespace Sprocklet::Pipes {

class ValveInputManager {
public:
    ValveInputManager() = default;
    ValveInputManager(const ValveInputManager&) = delete;
    ValveInputManager& operator=(const ValveInputManager&) = delete;
    virtual ~ValveInputManager() = default;
    // Stops listening to the input service.
    virtual void Deinitialize() {}
};

}  // namespace Sprocklet::Pipes
