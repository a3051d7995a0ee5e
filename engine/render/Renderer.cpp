/*
 * Keeps a renderer's material slots, property overrides and sorting layer, and works out which
 * value a draw of a slot reads. materials_ and owned_ run in parallel, one flag per slot, so code
 * that replaces or resizes one updates the other in the same call. Overrides sit in block_ for the
 * whole renderer and in slotBlocks_ by slot index. Animated values also land in block_, which
 * leaves the materials untouched. OnAfterLoad has to run once content has filled materials_,
 * because InstanceOf indexes owned_ without a range check.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/anim/ColorChannels.h"
#include "engine/core/base/Log.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::render {

// The flags start false instead of being copied: the slots point at the source's Material objects,
// so the first GetMaterial here must clone rather than edit what the source uses.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      owned_(other.materials_.size(), false),
      block_(other.block_),
      slotBlocks_(other.slotBlocks_),
      sortingLayerName_(other.sortingLayerName_),
      sortingLayerId_(other.sortingLayerId_),
      sortingOrder_(other.sortingOrder_) {}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
        owned_.push_back(false);
    } else {
        materials_[0] = std::move(material);
        owned_[0] = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

std::shared_ptr<Material> Renderer::InstanceOf(size_t slot) {
    std::shared_ptr<Material>& m = materials_[slot];
    // An empty slot stays unowned and gives null. An owned slot gives the same copy again, so
    // repeated calls neither clone twice nor stack the name suffix.
    if (!m || owned_[slot]) return m;
    auto copy = std::make_shared<Material>(*m);
    copy->SetName(m->Name() + " (Instance)");
    m = std::move(copy);
    owned_[slot] = true;
    return m;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    return materials_.empty() ? nullptr : InstanceOf(0);
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials() {
    for (size_t i = 0; i < materials_.size(); ++i) InstanceOf(i);
    return materials_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // The flag is set after SetSharedMaterial, which clears it and guarantees that slot 0 exists.
    // A null material is never marked as owned.
    owned_[0] = materials_[0] != nullptr;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    SetSharedMaterials(std::move(materials));
    for (size_t i = 0; i < materials_.size(); ++i) owned_[i] = materials_[i] != nullptr;
}

bool Renderer::HasInstancedMaterial(int index) const {
    return index >= 0 && static_cast<size_t>(index) < owned_.size() && owned_[static_cast<size_t>(index)];
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block) const {
    block.CopyFrom(block_);
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& block, int materialIndex) const {
    auto it = slotBlocks_.find(materialIndex);
    // Without an entry the caller's block is emptied, so values from an earlier read can't be
    // mistaken for this slot's overrides.
    if (it == slotBlocks_.end())
        block.Clear();
    else
        block.CopyFrom(it->second);
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) {
    block_.CopyFrom(block);
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    // An empty block removes the entry, so slotBlocks_ holds no empty blocks and HasPropertyBlock
    // need only test whether the map is empty.
    if (block.IsEmpty())
        slotBlocks_.erase(materialIndex);
    else
        slotBlocks_[materialIndex].CopyFrom(block);
}

// Precedence is decided per property, not per block. If slot 1's block sets only a colour, a float
// asked for slot 1 falls through to block_, then to materials_[1]. The fallback serves a null slot
// or an index out of range, and its type fixes T, which is why callers pass typed empty values.
template <class T, class Read>
T Renderer::Effective(int id, int materialIndex, Read read, T fallback) const {
    if (auto it = slotBlocks_.find(materialIndex); it != slotBlocks_.end())
        if (it->second.HasProperty(id)) return read(it->second);
    if (block_.HasProperty(id)) return read(block_);
    if (materialIndex >= 0 && static_cast<size_t>(materialIndex) < materials_.size())
        if (const auto& m = materials_[static_cast<size_t>(materialIndex)]) return read(*m);
    return fallback;
}

float Renderer::EffectiveFloat(PropertyId p, int materialIndex) const {
    return Effective(
        p.id, materialIndex, [&](const PropertyHolder& h) { return h.GetFloat(p); }, 0.f);
}
Color Renderer::EffectiveColor(PropertyId p, int materialIndex) const {
    return Effective(
        p.id, materialIndex, [&](const PropertyHolder& h) { return h.GetColor(p); }, Color());
}
Vector4 Renderer::EffectiveVector(PropertyId p, int materialIndex) const {
    return Effective(
        p.id, materialIndex, [&](const PropertyHolder& h) { return h.GetVector(p); }, Vector4());
}
std::shared_ptr<Texture> Renderer::EffectiveTexture(PropertyId p, int materialIndex) const {
    return Effective(
        p.id, materialIndex, [&](const PropertyHolder& h) { return h.GetTexture(p); }, std::shared_ptr<Texture>());
}

std::vector<Vector4> Renderer::EffectiveVectorArray(PropertyId p, int materialIndex) const {
    return Effective(
        p.id, materialIndex, [&](const PropertyHolder& h) { return h.GetVectorArray(p); }, std::vector<Vector4>());
}

void Renderer::SetSortingLayerName(std::string_view name) {
    // Going from name to id and back stores the resolved name, so an unknown name leaves "Default"
    // in sortingLayerName_.
    sortingLayerId_ = SortingLayer::NameToID(name);
    sortingLayerName_ = SortingLayer::IDToName(sortingLayerId_);
}

void Renderer::SetSortingLayerID(int id) {
    sortingLayerName_ = SortingLayer::IDToName(id);
    // IDToName gives an empty string for an id outside the list. With three layers, 2 is kept,
    // while 5 or -1 becomes 0 with the name "Default".
    sortingLayerId_ = sortingLayerName_.empty() ? 0 : id;
    if (sortingLayerName_.empty()) sortingLayerName_ = "Default";
}

void Renderer::OnAfterLoad() {
    owned_.assign(materials_.size(), false);
    // Copied first because the setter overwrites sortingLayerName_; the comparison below needs the
    // name as authored.
    const std::string authored = sortingLayerName_;
    SetSortingLayerName(authored);
    if (sortingLayerName_ != authored)
        Log::Warning("Renderer on '" + Name() + "': no sorting layer '" + authored + "', drawn in 'Default'");
}

bool Renderer::SetAnimatedProperty(std::string_view property, float value) {
    constexpr std::string_view kPrefix = "material.";
    if (!property.starts_with(kPrefix) || property.size() == kPrefix.size()) return false;
    std::string_view name = property.substr(kPrefix.size());
    int channel = -1;
    // The last dot splits off the channel: "material._Color.g" leaves "_Color.g", then the name
    // "_Color" and the channel for "g". Without a dot, channel stays -1 and the value is a float.
    // An empty name or an unknown channel returns false before anything is written.
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos) {
        if (dot == 0) return false;
        channel = anim::ColorChannelOf(name, name.substr(0, dot));
        if (channel < 0) return false;
        name = name.substr(0, dot);
    }
    // Read-modify-write, so the values other views keep in the block stay.
    MaterialPropertyBlock block;
    GetPropertyBlock(block);
    const PropertyId id(name);
    // One channel can't be stored alone, so a whole colour is written. If the block lacks it, the
    // other channels start from what slot 0 currently shows.
    if (channel < 0)
        block.SetFloat(id, value);
    else
        block.SetColor(id, anim::WithColorChannel(block.HasProperty(id) ? block.GetColor(id) : EffectiveColor(id),
                                                  channel, value));
    SetPropertyBlock(block);
    return true;
}

engine::Bounds Renderer::Bounds() const {
    return TransformBounds(LocalBounds(), GetTransform().LocalToWorldMatrix());
}

// Absolute matrix entries give the largest reach of the corners along each world axis, whatever
// the signs of rotation or scale. Extents (1, 2, 0) turned 90 degrees about z become (2, 1, 0), so
// the returned size is (4, 2, 0).
engine::Bounds TransformBounds(const engine::Bounds& local, const Matrix4x4& m) {
    const Vector3 c = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.Extents();
    // Extents of the rotated box along each world axis.
    Vector3 ext;
    for (int row = 0; row < 3; ++row)
        ext[row] = std::abs(m(row, 0)) * e.x + std::abs(m(row, 1)) * e.y + std::abs(m(row, 2)) * e.z;
    return {c, ext * 2.f};
}

}  // namespace engine::render
