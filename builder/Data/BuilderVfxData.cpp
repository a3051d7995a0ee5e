/*
 * Finds effect templates by shape key and then by effect type, and makes instances of them under
 * an anchor.
 */
#include "builder/Data/BuilderVfxData.h"

#include "engine/scene/Instantiate.h"

namespace Modules::UiKit::Builder {

BuilderVfxData::Template BuilderVfxData::Get(const std::string& key, ItemGroupVfxType type) const {
    // The lookup fills this local table, and the shared pointer handed back keeps its template
    // alive once the table is gone.
    TypeTable table;
    if (!vfx.TryGetValue(key, table)) return nullptr;
    return table.GetOr(type, nullptr);
}

engine::scene::SceneObject* BuilderVfxData::GetInstantiated(const ItemGroupVfxAnchor& anchor,
                                                            ItemGroupVfxType type) const {
    const Template original = Get(anchor.shape, type);
    if (!original) return nullptr;
    return &engine::scene::Instantiate(original.get(), anchor.anchor.Get());
}

// Takes the shape keys from the effect asset itself, so the list matches the keys that Get looks
// up.
std::vector<std::string> ItemGroupVfxAnchor::AllFxList() {
    return BuilderVfxData::Instance()->VfxKeys();
}

ENGINE_REGISTER_TYPE(ItemGroupVfxAnchor) {
    r.Name("Modules.UiKit.Builder.ItemGroupVfxAnchor");
    r.Field("anchor", &ItemGroupVfxAnchor::anchor).Field("shape", &ItemGroupVfxAnchor::shape);
}

ENGINE_REGISTER_TYPE(BuilderVfxData) {
    r.Name("Modules.UiKit.Builder.BuilderVfxData").Field("vfx", &BuilderVfxData::vfx);
}

}  // namespace Modules::UiKit::Builder
