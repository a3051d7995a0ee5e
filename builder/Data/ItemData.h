#pragma once
// One buildable item: its id (the id of its item group in the builder world), its price in the host
// game's builder currency, and the variants the player chooses from, in display order.
#include <string>
#include <vector>

#include "builder/Data/ItemVariant.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

class ItemData {
public:
    const std::string& Id() const { return id; }
    int Price() const { return price; }
    const std::vector<ItemVariant>& Variants() const { return variants; }

    // Authoring check: false for an empty list, a missing variant (an entry without an id, which is what
    // an authored null reads as) or a variant id that occurs twice.
    static bool ValidateVariants(const std::vector<ItemVariant>& newVariants);

    std::string id;
    int price = 0;
    std::vector<ItemVariant> variants;
};
ENGINE_DECLARE_TYPE(ItemData);

}  // namespace Modules::UiKit::Builder
