#pragma once
// What the data assets share: templates held as blueprints, and keyed lookups giving the value for a
// key, or a fallback with the engine's error log "<what> <key name> not presented in data".
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/RefFields.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "services/Common/EnumNames.h"

namespace Sprocklet::Data {

// A scene-object template loaded by resource path (never woken; instantiate it to use it).
using Blueprint = std::shared_ptr<engine::scene::SceneObject>;

template <class K>
std::string KeyName(const K& key) {
    if constexpr (std::is_enum_v<K>)
        return Vexo::Services::EnumName(key);
    else
        return std::string(key);
}

template <class K, class V>
V LookupOrLog(const engine::content::SerializedDictionary<K, V>& map, const K& key, std::string_view what,
              V fallback = V()) {
    V value;
    if (map.TryGetValue(key, value)) return value;
    engine::Log::Error(std::string(what) + " " + KeyName(key) + " not presented in data");
    return fallback;
}

}  // namespace Sprocklet::Data
