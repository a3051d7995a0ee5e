#pragma once
// The root component of the builder world and its directory: the builder camera, the location-unlock
// effect and every location of the world. It wakes before the rest of its world (the world's components
// read Instance() as they wake) and answers which location and item group hold an item id.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builder/Data/ItemQueryData.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

class LocationController;
class BuilderData;

class BuilderController : public engine::content::SerializedComponent<BuilderController> {
public:
    // The controller that woke last; null once it is destroyed.
    static BuilderController* Instance();

    const std::shared_ptr<engine::scene::SceneObject>& LocationUnlockVfx() const { return locationUnlockVfx; }
    engine::render::Camera* BuilderCamera() const { return fairCamera.Get(); }
    // The builder settings' root of the registered service; null without one.
    engine::scene::Transform* GameRoot() const;
    // The first location, in hierarchy order, whose group holds the item; nothing when none does.
    std::optional<ItemQueryData> QueryItem(const std::string& itemId) const;
    LocationController* FindLocationController(const std::string& locationId) const;
    std::vector<LocationController*> Locations() const;
    // Where this world (a live one or its template) and the data disagree: an item group whose id the
    // data lacks, a data item or location the world lacks, and two decor items of one location with the
    // same name (they would share one stored flag). Also logged as errors when the world wakes.
    std::vector<std::string> FindAuthoringProblems(const BuilderData& data) const;

    std::shared_ptr<engine::scene::SceneObject> locationUnlockVfx;
    engine::Ref<engine::render::Camera> fairCamera;

protected:
    void OnWake() override;

private:
    std::vector<engine::Ref<LocationController>> locationItemsControllers;
};
ENGINE_DECLARE_TYPE(BuilderController);

}  // namespace Modules::UiKit::Builder
