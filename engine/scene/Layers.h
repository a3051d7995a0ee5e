#pragma once
// The project's 32 numbered layers and their names, and layer masks (bit n = layer n).
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::scene {

class Layers {
public:
    static constexpr int Count = 32;
    static constexpr int Everything = -1;
    // What a ray hits when no mask is given: every layer but "Ignore Raycast".
    static constexpr int DefaultRaycastLayers = ~(1 << 2);

    // The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr int MaskOf(int layer) { return layer >= 0 && layer < Count ? 1 << layer : 0; }
};

}  // namespace engine::scene
