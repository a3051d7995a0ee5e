#pragma once
// Keeps a renderer or nested canvas inside a screen or popup drawn at the item's sorting order plus
// `order`, on the item's layer. Applied by the item's Initialize; a dynamic one also when it is enabled.
#include <string>

#include "engine/content/SerializedComponent.h"

namespace Modules::UiKit {

class RelativeSortingOrder : public engine::content::SerializedComponent<RelativeSortingOrder> {
public:
    void Apply(const std::string& layerName, int rootOrder);

    bool isDynamic = false;
    int order = 0;

protected:
    void OnEnable() override;
};

ENGINE_DECLARE_TYPE(RelativeSortingOrder);

}  // namespace Modules::UiKit
