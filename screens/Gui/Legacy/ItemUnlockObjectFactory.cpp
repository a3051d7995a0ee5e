/*
 * Turns a skin enum value into a scene object and can put that object under a pivot at the middle
 * height of its meshes. SpawnByEnumType picks the Create overload by enum type, and each overload
 * asks its own asset service. CreateMeshCenterWrapper is a separate step for the caller: it
 * gathers the mesh bounds in the source's local space and returns the wrapper together with the
 * offset of the bottom.
 */
#include "screens/Gui/Legacy/ItemUnlockObjectFactory.h"

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "services/Assets/SkinAssetServices.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Gui {

using engine::scene::SceneObject;

ENGINE_REGISTER_TYPE(ItemUnlockTypeSettings) {
    r.Name("Sprocklet.Gui.ItemUnlockTypeSettings")
        .Field("cameraDistance", &ItemUnlockTypeSettings::cameraDistance)
        .Field("runtimeAnimatorController", &ItemUnlockTypeSettings::runtimeAnimatorController);
}

// A service passed in wins over the hub's. Only a raw pointer is kept, so a passed service must
// outlive the factory. When neither exists, the error is logged once here and each Create then
// returns null without another log.
ItemUnlockObjectFactory::ItemUnlockObjectFactory(Vexo::Services::IAssetServices* assetServices)
    : assets(assetServices) {
    if (!assets) {
        auto found = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IAssetServices>();
        assets = found.get();  // the hub keeps its services for the whole run
    }
    if (!assets) engine::Log::Error("Item unlock: no asset services; no skin can be spawned.");
}

namespace {
// The plumber and connector services hand over a blueprint, so the scene object is made here by
// Instantiate.
SceneObject* InstantiateUnder(const std::shared_ptr<SceneObject>& blueprint, engine::scene::Transform* parent,
                              const char* kind) {
    if (!blueprint) {
        engine::Log::Error(std::string("Item unlock: no template for this ") + kind + " skin.");
        return nullptr;
    }
    return &engine::scene::Instantiate(blueprint.get(), parent);
}
}  // namespace

SceneObject* ItemUnlockObjectFactory::Create(Sprocklet::Upgrade::PlumberSkinType skin,
                                             engine::scene::Transform* parent) const {
    if (!assets) return nullptr;
    return InstantiateUnder(assets->PlumberSkinAssetService().InstantiateSkin(skin, parent), parent, "plumber");
}

SceneObject* ItemUnlockObjectFactory::Create(Sprocklet::Upgrade::ConnectorType skin,
                                             engine::scene::Transform* parent) const {
    if (!assets) return nullptr;
    return InstantiateUnder(assets->ConnectorSkinAssetService().InstantiateSkin(skin, parent), parent, "connector");
}

// The pet service's result is returned as it is, with no Instantiate step as for the other two
// kinds.
SceneObject* ItemUnlockObjectFactory::Create(Sprocklet::Upgrade::PetType skin, engine::scene::Transform* parent) const {
    if (!assets) return nullptr;
    auto pet = assets->PetSkinAssetService().InstantiateSkin(skin, parent);
    if (!pet) engine::Log::Error("Item unlock: no template for this pet skin.");
    return pet.Get();
}

// The enum's type picks the overload, not its number, so equal numbers in two skin enums do not
// clash.
SceneObject* ItemUnlockObjectFactory::SpawnByEnumType(const engine::EnumValue& itemEnum) const {
    using namespace Sprocklet::Upgrade;
    if (itemEnum.Is<PlumberSkinType>()) return Create(itemEnum.As<PlumberSkinType>(), nullptr);
    if (itemEnum.Is<ConnectorType>()) return Create(itemEnum.As<ConnectorType>(), nullptr);
    if (itemEnum.Is<PetType>()) return Create(itemEnum.As<PetType>(), nullptr);
    throw engine::ArgumentOutOfRangeException("itemEnum");
}

// The corners go through world space, so the source's own placement cancels out. A mesh spanning y
// 0 to 2 on a child raised by 1, with no rotation or scaling, gives y 1 to 3.
engine::Bounds ItemUnlockObjectFactory::GetSourceBoundsAddition(const engine::scene::Transform& sourceTransform,
                                                                const engine::scene::Transform& meshTransform,
                                                                const engine::Bounds& meshBounds) {
    engine::Bounds result;
    result.SetMinMax(sourceTransform.InverseTransformPoint(meshTransform.TransformPoint(meshBounds.Min())),
                     sourceTransform.InverseTransformPoint(meshTransform.TransformPoint(meshBounds.Max())));
    return result;
}

ItemUnlockObject ItemUnlockObjectFactory::CreateMeshCenterWrapper(SceneObject& source) {
    engine::scene::Transform& sourceTransform = source.GetTransform();
    // The box starts as a point at the source's origin, so the origin is part of the result:
    // meshes spanning y 1 to 3 give a box from 0 to 3, with centre 1.5 and height 3. Without any
    // mesh it stays a point and the wrapper sits on the origin.
    engine::Bounds box(engine::Vector3(0.f, 0.f, 0.f), engine::Vector3(0.f, 0.f, 0.f));
    for (auto* filter : source.GetComponentsInChildren<engine::render::MeshFilter>(true))
        if (const auto& mesh = filter->SharedMesh())
            box.Encapsulate(GetSourceBoundsAddition(sourceTransform, filter->GetTransform(), mesh->Bounds()));
    // A skinned renderer holds its mesh itself and not in a MeshFilter, so it needs its own pass.
    for (auto* skinned : source.GetComponentsInChildren<engine::render::SkinnedMeshRenderer>(true))
        if (const auto& mesh = skinned->SharedMesh())
            box.Encapsulate(GetSourceBoundsAddition(sourceTransform, skinned->GetTransform(), mesh->Bounds()));

    SceneObject& wrapper = SceneObject::Create(source.Name() + "_mesh_center_wrapper");
    engine::scene::Transform& w = wrapper.GetTransform();
    // The wrapper is first a child of the source, so the local values below are read in the
    // source's space. It is then detached with its world pose kept, and only after that does the
    // source go under it; parenting the source to its own child would form a loop. The source
    // thereby leaves any parent it had.
    w.SetParent(&sourceTransform, false);
    w.SetLocalPosition(engine::Vector3(0.f, box.center.y, 0.f));
    w.SetLocalRotation(engine::Quaternion::Identity());
    w.SetLocalScale(engine::Vector3(1.f, 1.f, 1.f));
    w.SetParent(nullptr, true);
    sourceTransform.SetParent(&w, true);
    // The wrapper sits at the box's centre height, so the bottom is half the height below it: a
    // height of 3 gives y -1.5.
    return ItemUnlockObject{engine::Ref<SceneObject>(&wrapper), engine::Vector3(0.f, -box.size.y / 2.f, 0.f)};
}

}  // namespace Sprocklet::Gui
