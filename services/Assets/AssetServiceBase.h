#pragma once
// The base of the asset services: loads blueprints (through an optional pool) and sprites by resource
// path. A missing resource yields null; the caller decides.
#include <memory>
#include <string>
#include <string_view>

#include "services/Assets/BlueprintPool.h"

namespace engine::render {
class Sprite;
}

namespace Vexo::Services {

class AssetServiceBase {
public:
    static constexpr std::string_view BlueprintsRoot = "Blueprints/";
    static constexpr std::string_view TexturesRoot = "Textures/";

    explicit AssetServiceBase(std::shared_ptr<BlueprintPool> pool = nullptr) : pool(std::move(pool)) {}
    virtual ~AssetServiceBase() = default;

    // The pooled blueprint when a pool holds the path; else loaded and offered to the pool.
    Blueprint LoadBlueprint(const std::string& path) const;
    // Never pooled.
    std::shared_ptr<engine::render::Sprite> LoadSprite(const std::string& path) const;

protected:
    static std::string Blueprints(std::string_view path) { return std::string(BlueprintsRoot).append(path); }
    static std::string Textures(std::string_view path) { return std::string(TexturesRoot).append(path); }

private:
    std::shared_ptr<BlueprintPool> pool;
};

}  // namespace Vexo::Services
