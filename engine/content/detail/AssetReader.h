#pragma once
// Builds the two JSON asset kinds: templates (a tree of objects held detached, never woken) and
// data assets (a registered class built by its constructor, overlaid with the authored fields).
#include <memory>
#include <string>

#include "engine/content/AssetForms.h"
#include "engine/content/detail/Json.h"
#include "engine/content/detail/ReadContext.h"
#include "engine/scene/SceneObject.h"

namespace engine::content::detail {

enum class JsonAssetKind { Template, DataAsset, Unknown };

class AssetReader {
public:
    // A template has "components", "children" or "transform" (or only a "name"); a data asset "type".
    static JsonAssetKind KindOf(const Json& json);
    // Null only when the root itself is unusable; smaller problems are reported and skipped.
    static std::unique_ptr<scene::SceneObject> ReadTemplate(const Json& json, const std::string& defaultName,
                                                            ReadContext& ctx);
    static ObjectPtr ReadDataAsset(const Json& json, ReadContext& ctx);
    // A data asset whose type has an authored form (AssetForms): the form filled, then built.
    static ObjectPtr ReadFormAsset(const Json& json, TypeId type, const AssetForms::Entry& form, ReadContext& ctx);
    // A registered type by full name, else by simple name.
    static TypeId FindType(const std::string& name);
};

}  // namespace engine::content::detail
