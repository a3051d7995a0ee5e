#pragma once
// What reading one content file needs: where problems go, the ids of its template objects and
// components (for {"ref": id}) and how to load an asset it names (for {"asset": path}).
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace engine::content::detail {

struct ReadContext {
    // The file being read, as messages name it ("Tests/Blueprints/Bad.json").
    std::string file;
    std::function<void(const std::string& message)> report;
    // Template ids; references are refused in data assets.
    bool allowsReferences = false;
    std::unordered_map<std::string, scene::Object*> ids;
    // Loads `path` as a value fitting `wanted`; false with the reason.
    std::function<bool(const std::string& path, TypeId wanted, Any& out, std::string& why)> loadAsset;
    int problems = 0;

    void Problem(const std::string& where, const std::string& what) {
        ++problems;
        const std::string message = file + (where.empty() ? "" : ": " + where) + ": " + what;
        if (report) report(message);
    }
};

}  // namespace engine::content::detail
