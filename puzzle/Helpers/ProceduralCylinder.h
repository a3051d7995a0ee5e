#pragma once
// A capped cylinder mesh standing on y = 0: bottom cap, top cap and side, 4 * nbSides + 4 vertices.
#include <memory>

namespace engine::render {
class Mesh;
}

namespace Vexo::HelperClasses {

class ProceduralCylinder {
public:
    // Fewer than 3 sides is no cylinder: logged, and 3 sides are built.
    static std::shared_ptr<engine::render::Mesh> Create(float height, float radius, int nbSides);
};

}  // namespace Vexo::HelperClasses
