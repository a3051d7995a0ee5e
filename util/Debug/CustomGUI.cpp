/*
 * Turns a switch gesture into a toggle of the debug overlay. Presses inside a screen area are
 * stamped into a ring of times, the ring tells whether all its entries are recent, and the toggle
 * step flips the visibility flag that gates the drawing event. The event and both flags are static
 * and so shared by the whole program.
 */
#include "util/Debug/CustomGUI.h"

#include <limits>

#include "engine/core/base/Log.h"

engine::Event<>& CustomGUI::OnDebugGUI() {
    static engine::Event<> event;
    return event;
}

bool& CustomGUI::needShowDebugGui() {
    static bool value = false;
    return value;
}

bool& CustomGUI::needShowDebugSwitch() {
    static bool value = false;
    return value;
}

bool CustomGUI::IsDevicePlatform() {
    // The desktop and headless builds are the only ones this engine makes.
    static const std::optional<bool> isDevicePlatform = false;
    return *isDevicePlatform;
}

void CustomGUI::OnWake() {
    SingletonScenelet<CustomGUI>::OnWake();
    SetEnabled(false);
    engine::scene::Destroy(this);
}

bool CustomGUI::IsMultipleClicksSwitchAvailable(float now) const {
    // An empty ring has seen no clicks: it must not toggle every frame.
    if (clickTimes.empty()) return false;
    // One stale entry is enough to fail: with a 2 second window at time 10, a click at 8 still
    // counts and an earlier one does not.
    for (float t : clickTimes)
        if (t < now - secondsForClicks) return false;
    return true;
}

void CustomGUI::ResetClicks() {
    for (float& t : clickTimes) t = std::numeric_limits<float>::lowest();
}

bool CustomGUI::IsClickInClicksRect(engine::Vector2 position, engine::Vector2 screenSize) const {
    return clicksRectMinRelativePosition.x * screenSize.x <= position.x &&
           position.x <= clicksRectMaxRelativePosition.x * screenSize.x &&
           clicksRectMinRelativePosition.y * screenSize.y <= position.y &&
           position.y <= clicksRectMaxRelativePosition.y * screenSize.y;
}

void CustomGUI::CheckClicksCount(const std::optional<engine::Vector2>& pressPosition, engine::Vector2 screenSize,
                                 float now) {
    if (!pressPosition || !IsClickInClicksRect(*pressPosition, screenSize)) return;
    // The ring is authored separately from its length: never write outside it.
    if (clickTimesIndex < 0 || clickTimesIndex >= static_cast<int>(clickTimes.size())) {
        engine::Log::Error("CustomGUI: click ring index outside clickTimes; ring restarted");
        clickTimesIndex = 0;
        if (clickTimes.empty()) return;
    }
    clickTimes[static_cast<size_t>(clickTimesIndex)] = now;
    // Zero is kept away from the modulo, which would divide by it. With 5 clicks the index runs
    // from 0 to 4 and then wraps.
    if (clicksCount == 0)
        clickTimesIndex = clickTimesIndex + 1;
    else if (clicksCount == -1)
        clickTimesIndex = 0;
    else
        clickTimesIndex = (clickTimesIndex + 1) % clicksCount;
}

void CustomGUI::UpdateToggle(bool gesture) {
    if (!gesture) {
        needShowDebugSwitch() = false;
        return;
    }
    // The switch flag stays set while the gesture holds, so holding it over many frames flips the
    // overlay once; a frame without the gesture arms it again.
    if (needShowDebugSwitch()) return;
    needShowDebugSwitch() = true;
    needShowDebugGui() = !needShowDebugGui();
    // Otherwise the same clicks would keep the click gesture true until they aged out of the
    // window.
    ResetClicks();
}

void CustomGUI::DrawDebugGUI() {
    if (needShowDebugGui()) OnDebugGUI().Raise();
}
