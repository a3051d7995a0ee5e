#pragma once
// How the unlock panel offers a variant: paid with the builder currency, or for a rewarded video.
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

enum class ItemUnlockType { None = 0, Hammers = 1, RewardedVideo = 2 };

ENGINE_REGISTER_TYPE_INLINE(ItemUnlockType) {
    r.Name("Modules.UiKit.Builder.ItemUnlockType");
    r.Value("None", ItemUnlockType::None).Value("Hammers", ItemUnlockType::Hammers);
    r.Value("RewardedVideo", ItemUnlockType::RewardedVideo);
}

}  // namespace Modules::UiKit::Builder
