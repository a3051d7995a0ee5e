#pragma once
// What the game's reward screens add around the kit's: the full-screen fade that covers a change (the
// change runs at the covered midpoint, and only while its screen lives), haptics now or later (the later
// one on the global scheduler, owned by the screen, scaled time) and the game event bus.
#include <functional>

#include "engine/scene/Component.h"
#include "services/Events/IGameEventService.h"
#include "services/Interfaces/IVibrationService.h"
#include "ui/UiKit/Fades/IScreenFade.h"

namespace Vexo::Gui::MetaScreens {

using FadeType = Modules::UiKit::IScreenFade::FadeType;

// Covers the screen with `type` and runs `whileCovered` at the midpoint when `owner` still lives.
void FadeAround(engine::scene::Component& owner, FadeType type, std::function<void()> whileCovered);

void PlayHaptic(Vexo::Services::HapticType type);
// A haptic `delay` seconds of scaled time later, dropped with `owner`.
void PlayHapticLater(const engine::scene::Component& owner, Vexo::Services::HapticType type, float delay);

// The game event bus, or null (logged) when none is registered.
Sprocklet::Services::Events::IGameEventService* GameEvents();

}  // namespace Vexo::Gui::MetaScreens
