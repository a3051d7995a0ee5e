#pragma once
// The roulette's small helpers (an object's active flag set only on change, the countdown text) are
// the ones the older roulette screens already use.
#include "services/Legacy/RouletteUtil.h"

namespace Modules::UiKit {

using RouletteUtil = Sprocklet::Roulette::RouletteUtil;

}  // namespace Modules::UiKit
