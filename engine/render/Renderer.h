#pragma once
// Renderer: the base of every component that draws. Enabled flag, sorting layer and order,
// bounds, materials and per-renderer property blocks.
//
// Materials: SharedMaterial(s) are the assets as assigned; writing to one changes every renderer
// that shares it. GetMaterial(s) gives this renderer's own copies, made on first access (named
// "<name> (Instance)") and kept from then on; assigning a shared material to a slot drops its copy.
//
// Property blocks: GetPropertyBlock copies the renderer's current overrides into the caller's
// block; change it and write it back with SetPropertyBlock, which replaces the overrides. Several
// views writing different properties of one renderer therefore keep each other's values, as long
// as each reads before it writes.
//
// Clips animate material values through the renderer's property block (the materials stay as they
// are): "material.<name>" sets a float, "material.<name>.r" (g, b, a) one channel of a colour.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/IAnimatedProperties.h"
#include "engine/core/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine::render {

class Renderer : public scene::Component, public anim::IAnimatedProperties {
    ENGINE_TYPE_FRIEND(Renderer);

public:
    ~Renderer() override = default;

    // Slot 0, or null.
    std::shared_ptr<Material> SharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own copy of slot 0 (made now if needed); null when the slot is empty.
    std::shared_ptr<Material> GetMaterial();
    // Copies of every slot (made now where needed).
    std::vector<std::shared_ptr<Material>> GetMaterials();
    // Puts `material` into slot 0 as this renderer's own (no copy is made of it).
    void SetMaterial(std::shared_ptr<Material> material);
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    // Whether slot `index` holds a copy owned by this renderer.
    bool HasInstancedMaterial(int index = 0) const;

    // Copies the renderer's overrides (for all materials, or for one slot) into `block`.
    void GetPropertyBlock(MaterialPropertyBlock& block) const;
    void GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const;
    // Replaces the overrides with `block`'s values.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    bool HasPropertyBlock() const { return !block_.IsEmpty() || !slotBlocks_.empty(); }

    // What a draw of slot `materialIndex` reads for a property: the slot's block, then the
    // renderer's block, then the material (and its shader's defaults).
    float EffectiveFloat(PropertyId p, int materialIndex = 0) const;
    Color EffectiveColor(PropertyId p, int materialIndex = 0) const;
    Vector4 EffectiveVector(PropertyId p, int materialIndex = 0) const;
    std::shared_ptr<Texture> EffectiveTexture(PropertyId p, int materialIndex = 0) const;
    std::vector<Vector4> EffectiveVectorArray(PropertyId p, int materialIndex = 0) const;

    const std::string& SortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string_view name);
    int SortingLayerID() const { return sortingLayerId_; }
    void SetSortingLayerID(int id);
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The box around what it draws, in its own space, and in world space.
    virtual engine::Bounds LocalBounds() const { return {}; }
    virtual engine::Bounds Bounds() const;

    bool SetAnimatedProperty(std::string_view property, float value) override;

protected:
    Renderer() = default;
    // A copy shares the materials as assigned; copies it owned are shared too until it asks for its own.
    Renderer(const Renderer& other);
    // After content filled the authored fields: one ownership flag per material slot, the layer id
    // of the authored layer name.
    void OnAfterLoad();

private:
    std::shared_ptr<Material> InstanceOf(size_t slot);
    template <class T, class Read>
    T Effective(int id, int materialIndex, Read read, T fallback) const;

    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // per slot: the material is this renderer's own copy
    MaterialPropertyBlock block_;
    std::map<int, MaterialPropertyBlock> slotBlocks_;
    std::string sortingLayerName_ = "Default";
    int sortingLayerId_ = 0;
    int sortingOrder_ = 0;
};
ENGINE_DECLARE_TYPE(Renderer);

// The world-space box around `local` placed by `localToWorld`.
engine::Bounds TransformBounds(const engine::Bounds& local, const Matrix4x4& localToWorld);

}  // namespace engine::render
