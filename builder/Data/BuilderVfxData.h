#pragma once
// The builder's effect templates ("BuilderVfxData", loaded by type name): per effect-shape key, one
// template per item-group effect type.
#include <memory>
#include <string>
#include <vector>

#include "builder/Data/ItemGroupVfxAnchor.h"
#include "builder/Data/ItemGroupVfxType.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "util/HelperClasses/ScriptableSingleton.h"

namespace Modules::UiKit::Builder {

class BuilderVfxData : public General::HelperClasses::ScriptableSingleton<BuilderVfxData> {
public:
    using Template = std::shared_ptr<engine::scene::SceneObject>;
    using TypeTable = engine::content::SerializedDictionary<ItemGroupVfxType, Template>;

    std::vector<std::string> VfxKeys() const { return vfx.Keys(); }
    // Null when the shape or the type has no template.
    Template Get(const std::string& key, ItemGroupVfxType type) const;
    // A new instance of the anchor shape's template under the anchor's transform; null when there is no
    // template.
    engine::scene::SceneObject* GetInstantiated(const ItemGroupVfxAnchor& anchor, ItemGroupVfxType type) const;

    engine::content::SerializedDictionary<std::string, TypeTable> vfx;
};
ENGINE_DECLARE_TYPE(BuilderVfxData);

}  // namespace Modules::UiKit::Builder
