#pragma once
// The touch input of a segment's hoses; created and owned by the pipes controller.
namespace Sprocklet::Pipes {

class HoseInputManager {
public:
    HoseInputManager() = default;
    HoseInputManager(const HoseInputManager&) = delete;
    HoseInputManager& operator=(const HoseInputManager&) = delete;
    virtual ~HoseInputManager() = default;
    // Stops listening to the input service.
    virtual void Deinitialize() {}
};

}  // namespace Sprocklet::Pipes
