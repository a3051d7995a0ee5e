/*
 * Each function here turns a property of a camera, sprite renderer or material into a getter and a
 * setter, and hands the pair to a generic tween builder. Camera and sprite accessors hold a plain
 * pointer and go through ComponentTo together with the component itself. Material accessors go
 * through MaterialTo, which needs an explicit owner and locks a weak pointer on every read and
 * write. Alpha fades run as float tweens over the colour's alpha channel.
 */
#include "engine/tween/RenderTweens.h"

#include "engine/scene/Transform.h"
#include "engine/tween/detail/ComponentTween.h"

namespace engine::tween {
namespace {

using detail::AlphaOf;
using detail::ComponentTo;
using render::Material;

auto SpriteColor(render::SpriteRenderer& r) {
    return std::pair{[p = &r] { return p->GetColor(); }, [p = &r](Color c) { p->SetColor(c); }};
}

// A material property through a weak hold: a material that no one holds any more reads as
// zero and takes no writes.
template <class T, class Get, class Set>
Tween MaterialTo(Owner owner, const std::shared_ptr<Material>& material, Get get, Set set, T end, float duration) {
    // Holding the shared pointer in the accessors would keep the material alive for as long as the
    // tween. A null material acts like an expired one, since the lock fails either way.
    std::weak_ptr<Material> weak = material;
    auto getter = [weak, get] {
        const auto m = weak.lock();
        return m ? get(*m) : T{};
    };
    auto setter = [weak, set](T v) {
        if (const auto m = weak.lock()) set(*m, v);
    };
    // The raw pointer serves as the target key that Kill(material.get()) matches; it adds no
    // ownership.
    return To(std::move(owner), getter, setter, end, duration).SetTarget(material.get());
}

}  // namespace

Tween OrthoSize(render::Camera& camera, float end, float duration) {
    return ComponentTo(
        camera, [c = &camera] { return c->OrthographicSize(); }, [c = &camera](float v) { c->SetOrthographicSize(v); },
        end, duration);
}

Tween Move(render::Camera& camera, Vector3 end, float duration) {
    return ComponentTo(
        camera, [c = &camera] { return c->GetTransform().Position(); },
        [c = &camera](Vector3 v) { c->GetTransform().SetPosition(v); }, end, duration);
}

Tween ColorTo(render::SpriteRenderer& renderer, Color end, float duration) {
    auto [get, set] = SpriteColor(renderer);
    return ComponentTo(renderer, get, set, end, duration);
}

Tween Fade(render::SpriteRenderer& renderer, float endAlpha, float duration) {
    auto [colorGet, colorSet] = SpriteColor(renderer);
    auto [get, set] = AlphaOf(colorGet, colorSet);
    return ComponentTo(renderer, get, set, endAlpha, duration);
}

Tween Float(Owner owner, const std::shared_ptr<Material>& material, render::PropertyId property, float end,
            float duration) {
    const int id = property.id;
    return MaterialTo<float>(
        std::move(owner), material, [id](const Material& m) { return m.GetFloat(id); },
        [id](Material& m, float v) { m.SetFloat(id, v); }, end, duration);
}

Tween ColorTo(Owner owner, const std::shared_ptr<Material>& material, render::PropertyId property, Color end,
              float duration) {
    const int id = property.id;
    return MaterialTo<Color>(
        std::move(owner), material, [id](const Material& m) { return m.GetColor(id); },
        [id](Material& m, Color v) { m.SetColor(id, v); }, end, duration);
}

Tween ColorTo(Owner owner, const std::shared_ptr<Material>& material, Color end, float duration) {
    return ColorTo(std::move(owner), material, Material::MainColorId(), end, duration);
}

Tween Fade(Owner owner, const std::shared_ptr<Material>& material, float endAlpha, float duration) {
    const int id = Material::MainColorId();
    return MaterialTo<float>(
        std::move(owner), material, [id](const Material& m) { return m.GetColor(id).a; },
        [id](Material& m, float a) {
            // The colour is read afresh at each write, so red, green and blue changed elsewhere
            // during the fade are kept: (1, 0, 0, 1) with a = 0.5 becomes (1, 0, 0, 0.5).
            Color c = m.GetColor(id);
            c.a = a;
            m.SetColor(id, c);
        },
        endAlpha, duration);
}

}  // namespace engine::tween
