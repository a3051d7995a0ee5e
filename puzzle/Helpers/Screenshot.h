#pragma once
// Developer tool: holding S and C together saves one screen capture, named
// "Screenshot_{width}x{height}_{counter}.png", and counts it in the preference "screenshot_counter".
// Releasing either key re-arms it. The capture itself is the drawing backend's: whoever owns the
// backend hands it over with SetCapture.
#include <functional>
#include <string>

#include "engine/content/SerializedComponent.h"

namespace Vexo::HelperClasses {

class Screenshot : public engine::content::SerializedComponent<Screenshot> {
public:
    // Writes the current frame to the file; false when it could not.
    using Capture = std::function<bool(const std::string& fileName)>;
    static constexpr const char* CounterKey = "screenshot_counter";

    static void SetCapture(Capture capture);
    static std::string FileName(int width, int height, int counter);

    // Through the game's preferences service; 0 without one.
    int ImageCounter() const;
    void SetImageCounter(int value);

    bool isTaking = false;

protected:
    void OnUpdate() override;

private:
    void Take();
};
ENGINE_DECLARE_TYPE(Screenshot);

}  // namespace Vexo::HelperClasses
