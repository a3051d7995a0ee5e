#pragma once
// Which variants of the builder's items the player has unlocked: one stored flag per item variant,
// "builder_item_unlocked_" + item id + "_" + variant id.
#include <string>
#include <vector>

namespace Modules::UiKit::Builder {

class ItemsUnlockStorage {
public:
    static std::string GetKey(const std::string& itemId, const std::string& variantId);

    // The item's unlocked variant ids in its variant order (a key never written reads locked). The item
    // must be in BuilderData exactly once (InvalidOperationException otherwise).
    std::vector<std::string> GetUnlockedVariantIds(const std::string& itemId) const;
    void UnlockVariantId(const std::string& itemId, const std::string& variantId);
};

}  // namespace Modules::UiKit::Builder
