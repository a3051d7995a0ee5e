/*
 * Looks names up in one fixed table where a name's position is its layer number, and combines
 * lists of names into bit masks.
 */
#include "engine/scene/Layers.h"

#include <array>

namespace engine::scene {
namespace {

// The project table. 0-5 are the engine's built-ins; 8 and up are the game's physics layers.
constexpr std::array<std::string_view, Layers::Count> kNames = {
    "Default",
    "TransparentFX",
    "Ignore Raycast",
    "",
    "Water",
    "UI",
    "",
    "",
    "LateGeometry",
    "HoseMovement",
    "ValveMovement",
    "PinMovement",
    "HoseCollider",
    "Physics_Mud",
    "MudBorder",
    "Sand",
};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Slots past the last listed name are empty strings, so an empty query would otherwise match
    // an unnamed layer.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return std::string(kNames[static_cast<size_t>(layer)]);
}

int Layers::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // Water and UI together give 16 | 32 = 48; an unknown name becomes -1, which MaskOf turns into
    // 0.
    for (auto name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace engine::scene
