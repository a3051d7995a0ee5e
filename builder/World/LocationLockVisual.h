#pragma once
// The look of a locked location: bare terrain with a bobbing building icon; once open, the ground
// dressing instead. Its unlock flies the icon up in front of the builder camera and back down to nothing,
// then swaps the looks and leaves the location-unlock effect for 3 s. Sits on the location's object.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"

namespace Modules::UiKit::Builder {

class LocationLockVisual : public engine::content::SerializedComponent<LocationLockVisual> {
public:
    void SetLockedImmediately(bool isLocked);
    void SetTerrainActive(bool isActive);
    void SetStaticRootsActive(bool isActive);
    // The fly-off; the caller need not wait for it.
    engine::tween::Sequence UnlockAnimated();

    engine::Ref<engine::scene::Transform> buildingIconTransform;
    engine::Ref<engine::scene::SceneObject> terrainRoot;
    std::vector<engine::Ref<engine::scene::SceneObject>> earthStaticRoots;

protected:
    void OnWake() override;

private:
    void FinishUnlock();

    engine::Vector3 savedBuildingIconLocalPosition;
    engine::Quaternion savedBuildingIconLocalRotation = engine::Quaternion::Identity();
};
ENGINE_DECLARE_TYPE(LocationLockVisual);

}  // namespace Modules::UiKit::Builder
