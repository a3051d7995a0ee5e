#pragma once
// One trophy kind: its display title and one template per level (element i is level i + 1).
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "util/Assets/AssetLink.h"

namespace Modules::UiKit::Builder {

class TrophyData {
public:
    std::string title;
    std::vector<General::HelperClasses::AssetLink> levels;
};

ENGINE_REGISTER_TYPE_INLINE(TrophyData) {
    r.Name("Modules.UiKit.Builder.TrophyData").Field("title", &TrophyData::title).Field("levels", &TrophyData::levels);
}

}  // namespace Modules::UiKit::Builder
