#pragma once
// Plays a screen's sound record through the sound manager: an empty key or no manager plays nothing,
// and a failing play is logged, never thrown.
#include "foundation/Abstraction/SoundContracts.h"
#include "ui/UiKit/Helpers/HelperSettings.h"

namespace Modules::UiKit {

void PlaySound(const SoundSettings& sound, General::Abstraction::ISoundManager* manager);

}  // namespace Modules::UiKit
