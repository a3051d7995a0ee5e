#pragma once
// The keys of the builder's stored state. Composed keys join one of these prefixes, "_" and the ids.
#include <string_view>

namespace Modules::UiKit::Builder {

struct PrefsKeys {
    struct Builder {
        static constexpr std::string_view Prefix = "builder_";
        static constexpr std::string_view ItemUnlockedPrefix = "builder_item_unlocked";
        static constexpr std::string_view LocationUnlockedPrefix = "builder_location_unlocked";
        static constexpr std::string_view LocationQueuedPrefix = "builder_location_queued";
        static constexpr std::string_view FreeLookTutorialShowed = "builder_free_look_tutorial_showed";
    };
    struct Decor {
        static constexpr std::string_view QuantityUnlocked = "decor_quantity_unlocked";
        static constexpr std::string_view IsNewObjects = "is_new_objects";
    };
};

}  // namespace Modules::UiKit::Builder
