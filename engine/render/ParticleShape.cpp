// Where a new particle starts and which way it goes, from the shape module.
#include <algorithm>
#include <cmath>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace engine::render {

namespace {
// A point on a random triangle of the mesh and the triangle's normal; false for an empty mesh.
template <class Next>
bool SampleMesh(const Mesh& mesh, Next next, Vector3& point, Vector3& normal) {
    // Everything here is in the mesh's own space; SampleShape places the result afterwards. On an
    // empty mesh point and normal are left untouched, so the caller needs its own fallback.
    const auto& v = mesh.Vertices();
    if (v.empty()) return false;
    const std::vector<int> tris = mesh.Triangles();
    if (tris.size() < 3) {
        // Without a full triangle a random vertex is used. The min keeps the index in range if the
        // float product rounds up to the vertex count.
        const size_t i = std::min(static_cast<size_t>(next() * static_cast<float>(v.size())), v.size() - 1);
        point = v[i];
        normal = i < mesh.Normals().size() ? mesh.Normals()[i] : Vector3::Forward();
        return true;
    }
    const size_t count = tris.size() / 3;
    // Each triangle is equally likely whatever its area, so finely divided parts of a mesh receive
    // more particles per unit of surface.
    const size_t t = std::min(static_cast<size_t>(next() * static_cast<float>(count)), count - 1);
    const Vector3 &a = v[tris[t * 3]], &b = v[tris[t * 3 + 1]], &c = v[tris[t * 3 + 2]];
    float u = next(), w = next();
    // Two free draws cover a parallelogram; the half beyond the triangle is mirrored back into it.
    // For example u = 0.9, w = 0.4 becomes 0.1 and 0.6, whose sum is below 1 again.
    if (u + w > 1.f) {
        u = 1.f - u;
        w = 1.f - w;
    }
    point = a + (b - a) * u + (c - a) * w;
    normal = Vector3::Cross(b - a, c - a).Normalized();
    if (normal == Vector3::Zero()) normal = Vector3::Forward();
    return true;
}
}  // namespace

// The result is in simulation space: relative to this object for Local, in world space otherwise.
// Each draw advances the system's generator, so adding, removing or reordering draws changes what
// a given seed produces.
ParticleSystem::Emitted ParticleSystem::SampleShape() {
    auto next = [this] { return NextFloat(); };
    const ShapeModule& s = shape_;
    const bool local = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
    const scene::Transform& self = GetTransform();
    if (!s.enabled) {
        const Vector3 d = Vector3::Forward();
        return local ? Emitted{Vector3::Zero(), d} : Emitted{self.Position(), self.TransformDirection(d)};
    }

    // The skinned mesh is sampled where its renderer stands, in world space.
    if (s.shapeType == ParticleSystemShapeType::SkinnedMeshRenderer) {
        Vector3 p = Vector3::Zero(), n = Vector3::Forward();
        if (const SkinnedMeshRenderer* r = s.skinnedMeshRenderer.Get(); r && r->SharedMesh()) {
            Vector3 lp, ln;
            if (SampleMesh(*r->SharedMesh(), next, lp, ln)) {
                p = r->GetTransform().TransformPoint(lp);
                n = r->GetTransform().TransformDirection(ln);
            }
        } else {
            p = self.Position();
            n = self.Forward();
        }
        // This path returns before the shape's rotation, scale, position and random direction are
        // applied.
        if (local) return {self.InverseTransformPoint(p), self.InverseTransformDirection(n).Normalized()};
        return {p, n.Normalized()};
    }

    Vector3 pos, dir;
    const float arc = Mathf::Clamp(s.arc, 0.f, 360.f) * Mathf::Deg2Rad;
    // Thickness 0 keeps particles on the rim or surface, 1 spreads them through the whole radius.
    const float thickness = Mathf::Clamp01(s.radiusThickness);
    switch (s.shapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::Hemisphere: {
            // Drawing z evenly and deriving the ring radius from it gives directions spread evenly
            // over the sphere; z = 0.6 gives r = 0.8.
            const float z = next() * 2.f - 1.f, a = next() * 2.f * Mathf::PI;
            const float r = std::sqrt(std::max(0.f, 1.f - z * z));
            dir = {r * std::cos(a), r * std::sin(a), z};
            if (s.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::abs(dir.z);
            // The cube root evens out the density by volume. With radius 2 and thickness 1, a draw
            // of 0.125 gives distance 1: an eighth of the particles fall in the inner half, which
            // holds an eighth of the volume.
            pos = dir * (s.radius * Mathf::Lerp(1.f, std::cbrt(next()), thickness));
            break;
        }
        case ParticleSystemShapeType::Circle: {
            const float a = next() * arc;
            dir = {std::cos(a), std::sin(a), 0.f};
            pos = dir * (s.radius * Mathf::Lerp(1.f, std::sqrt(next()), thickness));
            break;
        }
        case ParticleSystemShapeType::Cone: {
            const float a = next() * arc;
            const float k = Mathf::Lerp(1.f, std::sqrt(next()), thickness);
            const Vector3 ring(std::cos(a), std::sin(a), 0.f);
            pos = ring * (s.radius * k);
            // k scales both the distance from the axis and the tilt, so the centre goes straight
            // ahead and the rim leans fully. An angle of 30 at k = 0.5 tilts by 15 degrees.
            const float spread = Mathf::Clamp(s.angle, 0.f, 90.f) * Mathf::Deg2Rad * k;
            dir = Vector3(ring.x * std::sin(spread), ring.y * std::sin(spread), std::cos(spread));
            break;
        }
        case ParticleSystemShapeType::Box:
            // Box and rectangle are sampled at unit size around the origin; the shape's scale
            // below gives them their real extent.
            pos = {next() - 0.5f, next() - 0.5f, next() - 0.5f};
            dir = Vector3::Forward();
            break;
        case ParticleSystemShapeType::Rectangle:
            pos = {next() - 0.5f, next() - 0.5f, 0.f};
            dir = Vector3::Forward();
            break;
        case ParticleSystemShapeType::Edge:
            pos = {(next() * 2.f - 1.f) * s.radius, 0.f, 0.f};
            dir = Vector3::Up();
            break;
        case ParticleSystemShapeType::Mesh:
            if (!s.mesh || !SampleMesh(*s.mesh, next, pos, dir)) {
                pos = Vector3::Zero();
                dir = Vector3::Forward();
            }
            break;
        case ParticleSystemShapeType::SkinnedMeshRenderer:
            break;
    }
    // The shape's own placement, then a random share of the direction.
    const Quaternion rot = Quaternion::Euler(s.rotation);
    // Scale comes first, along the shape's own axes, then rotation, then offset. The direction is
    // only rotated, so a stretched shape does not bend it.
    pos = rot * Vector3::Scale(pos, s.scale) + s.position;
    dir = (rot * dir).Normalized();
    if (s.randomDirectionAmount > 0.f) {
        const float z = next() * 2.f - 1.f, a = next() * 2.f * Mathf::PI;
        const float r = std::sqrt(std::max(0.f, 1.f - z * z));
        const Vector3 random(r * std::cos(a), r * std::sin(a), z);
        // An amount of 0 skips this block and its two draws; 1 replaces the direction with the
        // random one.
        dir = Vector3::Lerp(dir, random, Mathf::Clamp01(s.randomDirectionAmount)).Normalized();
    }
    if (local) return {pos, dir};
    return {self.TransformPoint(pos), self.TransformDirection(dir)};
}

}  // namespace engine::render
