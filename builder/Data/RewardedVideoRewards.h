#pragma once
// Reward names the builder reports for rewarded unlocks.
#include <string>
#include <string_view>

namespace Modules::UiKit::Builder {

class RewardedVideoRewards {
public:
    static constexpr std::string_view Builder = "builder";

    // "builder_" + item id + "_" + variant id.
    static std::string GetWithBuilderItemVariant(const std::string& itemId, const std::string& variantId) {
        return std::string(Builder) + "_" + itemId + "_" + variantId;
    }
};

}  // namespace Modules::UiKit::Builder
