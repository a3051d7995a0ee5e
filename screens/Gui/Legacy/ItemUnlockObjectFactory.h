#pragma once
// Spawns an unlocked skin (plumber, connector or pet) and wraps it so that it pivots on the vertical
// centre of its meshes, for the older item-unlock panel.
#include <memory>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/meta/EnumValue.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "services/Assets/IAssetServices.h"

namespace Sprocklet::Gui {

// How an unlocked item of one kind enters: its distance in front of the camera and its animation.
struct ItemUnlockTypeSettings {
    float cameraDistance = 0.f;
    std::shared_ptr<engine::anim::RuntimeAnimatorController> runtimeAnimatorController;
};

struct ItemUnlockObject {
    engine::Ref<engine::scene::SceneObject> sceneNode;
    // The bottom of the meshes relative to the wrapper.
    engine::Vector3 bottomLocalPosition;
};

class ItemUnlockObjectFactory {
public:
    // The three skin asset services of `assets` (the hub's when none is given).
    explicit ItemUnlockObjectFactory(Vexo::Services::IAssetServices* assets = nullptr);

    // A plumber, connector or pet skin value spawned with no parent; anything else throws
    // ArgumentOutOfRangeException "itemEnum". Null, logged, when the skin has no template.
    engine::scene::SceneObject* SpawnByEnumType(const engine::EnumValue& itemEnum) const;
    engine::scene::SceneObject* Create(Sprocklet::Upgrade::PlumberSkinType skin,
                                       engine::scene::Transform* parent) const;
    engine::scene::SceneObject* Create(Sprocklet::Upgrade::ConnectorType skin, engine::scene::Transform* parent) const;
    engine::scene::SceneObject* Create(Sprocklet::Upgrade::PetType skin, engine::scene::Transform* parent) const;

    static ItemUnlockObject CreateMeshCenterWrapper(engine::scene::SceneObject& source);
    // The mesh bounds' corners carried from the mesh's space into the source's local space.
    static engine::Bounds GetSourceBoundsAddition(const engine::scene::Transform& sourceTransform,
                                                  const engine::scene::Transform& meshTransform,
                                                  const engine::Bounds& meshBounds);

private:
    Vexo::Services::IAssetServices* assets = nullptr;
};

ENGINE_DECLARE_TYPE(ItemUnlockTypeSettings);

}  // namespace Sprocklet::Gui
