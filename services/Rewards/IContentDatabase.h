#pragma once
// The content catalogue (plumber skins, hose connectors, pets) by id, as the rewards pool, the
// reward screens and the skin selection see it. Declared here, below the meta screens that build
// the database asset, so that the skin selection can find it in the global service registry.
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace engine::render {
class Sprite;
}
namespace engine::scene {
class SceneObject;
}

namespace Modules::UiKit {

class IContentItem {
public:
    virtual ~IContentItem() = default;
    virtual const std::string& Id() const = 0;
    virtual const std::string& DisplayName() const = 0;
    virtual bool IsPremium() const = 0;
    virtual std::shared_ptr<engine::render::Sprite> GetIcon() const = 0;
    virtual std::shared_ptr<engine::render::Sprite> GetInactiveIcon() const = 0;
    // A scene-object template for the unlock popup's preview, or null.
    virtual std::shared_ptr<engine::scene::SceneObject> GetPreviewObject() const = 0;
};

class IContentDatabase {
public:
    virtual ~IContentDatabase() = default;
    // The first item with exactly this id, or null.
    virtual std::shared_ptr<IContentItem> Get(const std::string& id) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IContentItem) {
    r.Name("Modules.UiKit.IContentItem").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IContentDatabase) {
    r.Name("Modules.UiKit.IContentDatabase").AsInterface();
}

}  // namespace Modules::UiKit
