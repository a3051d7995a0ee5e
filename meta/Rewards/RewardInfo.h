#pragma once
// One entry of a reward list: a content item id and whether it may be drawn at all.
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Rewards {

class RewardInfo {
public:
    RewardInfo() = default;
    explicit RewardInfo(std::string id, bool isActive = true) : id(std::move(id)), isActive(isActive) {}

    const std::string& Id() const { return id; }
    bool IsActive() const { return isActive; }
    friend bool operator==(const RewardInfo&, const RewardInfo&) = default;

    std::string id;
    bool isActive = true;
};

ENGINE_REGISTER_TYPE_INLINE(RewardInfo) {
    r.Name("Modules.UiKit.RewardInfo").Field("id", &RewardInfo::id).Field("isActive", &RewardInfo::isActive);
}

}  // namespace Modules::UiKit::Rewards
