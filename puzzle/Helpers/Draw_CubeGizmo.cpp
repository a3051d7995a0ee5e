/*
 * Computes the wire box from the renderer's bounds by numbering the eight corners in binary.
 */
#include "puzzle/Helpers/Draw_CubeGizmo.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

namespace Vexo::HelperClasses {

bool Draw_CubeGizmo::WireBox(std::array<Edge, 12>& edges) const {
    const auto* renderer = GetComponent<engine::render::MeshRenderer>();
    if (!renderer) return false;
    const engine::Bounds bounds = renderer->Bounds();
    const engine::Vector3 lo = bounds.Min(), hi = bounds.Max();
    // Corner i takes x, y, z from hi where bit 0, 1, 2 of i is set.
    auto corner = [&](int i) {
        return engine::Vector3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    };
    size_t n = 0;
    // Corners joined by an edge differ in one bit. Going only from a clear bit to a set one lists
    // each edge once: corner 0 gives 0-1, 0-2 and 0-4, corner 7 gives none, and 8 * 3 / 2 = 12
    // fills the array exactly.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) edges[n++] = {corner(i), corner(i | bit)};
    return true;
}

ENGINE_REGISTER_TYPE(Draw_CubeGizmo) {
    r.Name("Vexo.HelperClasses.Draw_CubeGizmo").Base<engine::scene::Component>();
}

}  // namespace Vexo::HelperClasses
