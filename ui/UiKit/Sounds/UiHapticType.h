#pragma once
// The haptic a UI sound preset or player plays with its sound; None plays nothing.
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit {

enum class UiHapticType { None, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

ENGINE_DECLARE_TYPE(UiHapticType);

// Plays the haptic on the platform (nothing for None); callers check the vibration switch.
void PlayUiHaptic(UiHapticType type);

}  // namespace Modules::UiKit
