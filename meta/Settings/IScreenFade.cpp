/*
 * Hands a screen change to the registered fade, or logs a warning and runs it at once, so the
 * change happens either way.
 */
#include "meta/Settings/IScreenFade.h"

#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"

namespace Sprocklet::Meta {

void IScreenFade::Run(FadeType type, std::function<void()> onCovered) {
    if (auto fade = Modules::General::Services::GetService<IScreenFade>()) {
        fade->FadeInOut(type, std::move(onCovered), nullptr);
        return;
    }
    engine::Log::Warning("No screen fade is registered; the screen changes without one.");
    if (onCovered) onCovered();
}

}  // namespace Sprocklet::Meta
