/*
 * Watches the two keys every frame and passes a file name to the capture function shared by all
 * instances. The counter in the preferences moves on only after that function reports success.
 */
#include "puzzle/Helpers/Screenshot.h"

#include <utility>

#include "engine/core/base/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "services/Hub/ServicesHub.h"

namespace Vexo::HelperClasses {

namespace {
// The slot is created on first use and stays empty until SetCapture fills it, which Take checks
// for.
Screenshot::Capture& CaptureSlot() {
    static Screenshot::Capture capture;
    return capture;
}
}  // namespace

void Screenshot::SetCapture(Capture capture) {
    CaptureSlot() = std::move(capture);
}

std::string Screenshot::FileName(int width, int height, int counter) {
    return "Screenshot_" + std::to_string(width) + "x" + std::to_string(height) + "_" + std::to_string(counter) +
           ".png";
}

int Screenshot::ImageCounter() const {
    auto prefs = Vexo::Services::ServicesHub::Instance().PrefsService();
    return prefs ? prefs->GetInt(CounterKey, 0) : 0;
}

void Screenshot::SetImageCounter(int value) {
    // Without a preferences service the value is dropped, and ImageCounter goes on answering 0.
    if (auto prefs = Vexo::Services::ServicesHub::Instance().PrefsService()) prefs->SetInt(CounterKey, value);
}

void Screenshot::OnUpdate() {
    using engine::input::Input;
    using engine::input::KeyCode;
    // Letting go of either key clears the latch, so the next press of both takes a new picture.
    if (!Input::GetKey(KeyCode::S) || !Input::GetKey(KeyCode::C)) {
        isTaking = false;
        return;
    }
    if (isTaking) return;
    // Set before the attempt, so a failed capture is not retried on every frame while the keys
    // stay down.
    isTaking = true;
    Take();
}

void Screenshot::Take() {
    const int counter = ImageCounter();
    // At 1920 by 1080 with counter 4 the name is "Screenshot_1920x1080_4.png", and 5 is stored
    // once it is saved.
    const std::string name = FileName(engine::render::Screen::Width(), engine::render::Screen::Height(), counter);
    const Capture& capture = CaptureSlot();
    // A capture that was not written is not counted, so the next one takes its number.
    if (!capture) {
        engine::Log::Error("Screenshot: no screen capture is available; " + name + " was not saved");
        return;
    }
    if (!capture(name)) {
        engine::Log::Error("Screenshot: could not save " + name);
        return;
    }
    SetImageCounter(counter + 1);
}

ENGINE_REGISTER_TYPE(Screenshot) {
    r.Name("Vexo.HelperClasses.Screenshot").Base<engine::scene::Component>();
}

}  // namespace Vexo::HelperClasses
