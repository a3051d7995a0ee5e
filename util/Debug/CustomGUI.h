#pragma once
// The debug overlay: a scene singleton that would show the OnDebugGUI drawing after a touch or
// click gesture. This game ships without it: the component removes itself as soon as it wakes,
// which also latches the singleton, so it is never created again during the run. The gesture
// logic stays usable on its own.
#include <optional>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/core/meta/Event.h"
#include "util/HelperClasses/SingletonScenelet.h"

class CustomGUI : public Modules::General::HelperClasses::SingletonScenelet<CustomGUI> {
public:
    static engine::Event<>& OnDebugGUI();
    static bool& needShowDebugGui();
    static bool& needShowDebugSwitch();

    bool shouldStopTouches = false;
    int clicksCount = 5;
    float secondsForClicks = 2.f;
    engine::Vector2 clicksRectMinRelativePosition = engine::Vector2::Zero();
    engine::Vector2 clicksRectMaxRelativePosition = engine::Vector2::Zero();
    std::vector<float> clickTimes;
    int clickTimesIndex = 0;

    // Android or iPhone; cached after the first ask.
    static bool IsDevicePlatform();
    static bool IsSimultaneousTouchesSwitchAvailable() { return IsDevicePlatform(); }
    static bool IsRightMouseButtonSwitchAvailable() { return !IsDevicePlatform(); }
    // The last clicksCount clicks in the area all fell within secondsForClicks of now.
    bool IsMultipleClicksSwitchAvailable(float now) const;

    // Every ring entry to the lowest finite float, so no old click counts.
    void ResetClicks();
    // Records a press (screen position, real time) in the ring when it falls inside the click area.
    void CheckClicksCount(const std::optional<engine::Vector2>& pressPosition, engine::Vector2 screenSize, float now);
    bool IsClickInClicksRect(engine::Vector2 position, engine::Vector2 screenSize) const;

    // One frame of the toggle: `gesture` is whether the switch gesture holds this frame.
    void UpdateToggle(bool gesture);
    // The immediate-mode pass: raises OnDebugGUI while the overlay is shown.
    static void DrawDebugGUI();

protected:
    void OnWake() override;
};
