/*
 * Checks a list of item variants and registers ItemVariant and ItemData with the type registry.
 */
#include "builder/Data/ItemData.h"

#include <set>

namespace Modules::UiKit::Builder {

bool ItemData::ValidateVariants(const std::vector<ItemVariant>& newVariants) {
    if (newVariants.empty()) return false;
    std::set<std::string> seen;
    for (const ItemVariant& variant : newVariants) {
        if (variant.variantId.empty()) return false;
        // The second member of insert's result is false for an id already in the set, so "a", "b",
        // "a" fails at the third entry. The match is exact, case included.
        if (!seen.insert(variant.variantId).second) return false;
    }
    return true;
}

ENGINE_REGISTER_TYPE(ItemVariant) {
    r.Name("Modules.UiKit.Builder.ItemVariant");
    r.Field("variantId", &ItemVariant::variantId).Field("unlockType", &ItemVariant::unlockType);
    r.Field("sprite", &ItemVariant::sprite);
}

ENGINE_REGISTER_TYPE(ItemData) {
    r.Name("Modules.UiKit.Builder.ItemData");
    r.Field("id", &ItemData::id).Field("price", &ItemData::price).Field("variants", &ItemData::variants);
}

}  // namespace Modules::UiKit::Builder
