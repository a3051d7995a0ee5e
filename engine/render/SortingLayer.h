#pragma once
// The project's sorting layers, drawn in the order they are defined ("Default" is always there,
// id 0). Renderers and canvases name one; unknown names fall back to "Default".
#include <string>
#include <string_view>
#include <vector>

namespace engine::render {

class SortingLayer {
public:
    // Replaces the layer list (ids follow the order); "Default" is added first when missing.
    static void Define(const std::vector<std::string>& names);
    // The id of a layer name; 0 ("Default") for an unknown name.
    static int NameToID(std::string_view name);
    static std::string IDToName(int id);
    // Where the layer draws: lower first.
    static int GetLayerValueFromID(int id);
    static std::vector<std::string> Layers();
};

}  // namespace engine::render
