/*
 * Hands the type registry, in one call, the component types that make up a builder world: its
 * controllers, item groups, decor, cameras and props, and the engine's rendering, animation and
 * collider components used beside them. The call has to come before the world template is loaded,
 * because that load looks components up by name. No component is created here, and the long
 * include list is there to supply the template arguments of that one call.
 */
#include "builder/Session/BuilderWorldTypes.h"

#include "builder/Camera/BuilderCameraController.h"
#include "builder/Camera/BuilderCameraScrollController.h"
#include "builder/Camera/BuilderFreeLookCameraController.h"
#include "builder/Camera/BuilderScrollZone.h"
#include "builder/Camera/CameraShakesContainer.h"
#include "builder/Camera/CustomBuilderCameraScrollController.h"
#include "builder/Camera/CustomBuilderFreeLookCameraController.h"
#include "builder/Decor/BuilderFreeLookTarget.h"
#include "builder/Decor/CustomColliderExtensionForDecor.h"
#include "builder/Decor/CustomDecorItem.h"
#include "builder/Decor/DecorItem.h"
#include "builder/Decor/DecorObject.h"
#include "builder/ItemGroups/CustomItemGroup.h"
#include "builder/ItemGroups/ItemGroup.h"
#include "builder/ItemGroups/ItemGroupVfx.h"
#include "builder/ItemGroups/ItemGroupZeroBuilding.h"
#include "builder/Props/BuilderCharacterAnimations.h"
#include "builder/Props/BuilderCloudsOfWarVfx.h"
#include "builder/Props/Cannon.h"
#include "builder/Props/CannonAnimation.h"
#include "builder/Props/HotAirBalloon.h"
#include "builder/Props/JudgeAnimationEventSilencer.h"
#include "builder/Props/LightBulbsController.h"
#include "builder/Screen/BuilderScreenTouchZone.h"
#include "builder/World/BuilderController.h"
#include "builder/World/LocationController.h"
#include "builder/World/LocationLockVisual.h"
#include "engine/anim/Animator.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace Modules::UiKit::Builder {

// A component type newly used in a world template needs an entry in this list and its header among
// the includes.
void BuilderWorldTypes::Register() {
    // The kit's camera controllers have to stay listed beside the Custom ones:
    // CustomBuilderService removes two of them only after the world has been made, so a template
    // that carries them must still resolve them first.
    engine::TypeRegistry::EnsureRegistered<
        BuilderController, LocationController, LocationLockVisual, ItemGroup, CustomItemGroup, ItemGroupZeroBuilding,
        ItemGroupVfx, DecorObject, DecorItem, CustomDecorItem, BuilderFreeLookTarget, CustomColliderExtensionForDecor,
        CameraShakesContainer, BuilderScrollZone, CustomBuilderCameraController, BuilderCameraController,
        CustomBuilderCameraScrollController, BuilderCameraScrollController, CustomBuilderFreeLookCameraController,
        BuilderFreeLookCameraController, HotAirBalloon, LightBulbsController, BuilderCloudsOfWarVfx,
        BuilderCharacterAnimations, Cannon, CannonAnimation, JudgeAnimationEventSilencer, BuilderScreenTouchZone,
        engine::render::Camera, engine::render::MeshFilter, engine::render::MeshRenderer,
        engine::render::ParticleSystem, engine::anim::Animator, engine::physics3d::BoxCollider,
        engine::physics3d::SphereCollider>();
}

}  // namespace Modules::UiKit::Builder
