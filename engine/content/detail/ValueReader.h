#pragma once
// Reads authored JSON values into reflected fields: numbers, bool, string, enums (name or number),
// vectors, quaternions (Euler degrees or x, y, z, w), colours, rects, curves, gradients, optional
// values, lists, arrays, sets, maps, nested records (overlaying their current value), serialized
// dictionaries (two lists or a list of pairs), {"ref": id}, {"asset": path} and null.
#include <string>

#include "engine/content/detail/Json.h"
#include "engine/content/detail/ReadContext.h"

namespace engine::content::detail {

class ValueReader {
public:
    // Reads `json` as a `type` into `value`, which holds the current value (records overlay it).
    // False, with the problem reported, when the JSON does not fit.
    static bool Read(const Json& json, TypeId type, Any& value, ReadContext& ctx, const std::string& where);
    // Sets each authored field of the object at `object` (of registered `type`), then runs the type's
    // after-load hook ("OnAfterLoad").
    static void Fill(void* object, TypeId type, const Json& fields, ReadContext& ctx, const std::string& where);
    static void AfterLoad(void* object, TypeId type, ReadContext& ctx, const std::string& where);
    // A scene object or component type: only {"ref"}, {"asset"} or null fit it.
    static bool IsSceneType(TypeId type);
};

}  // namespace engine::content::detail
