#pragma once
// Tweens of the rendering model: a camera's orthographic size and position, a sprite renderer's
// colour and alpha, and a material's named float and colour properties. A camera or sprite
// tween is bound to that component (it dies silently with it) and targets it, so Kill(&camera)
// stops them. A material is a shared asset, not a scene object: its tweens take their owner
// explicitly, target the material (Kill(material.get())), and hold it weakly, writing nothing
// once no one else holds it.
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

Tween OrthoSize(render::Camera& camera, float end, float duration);
// The camera's world position.
Tween Move(render::Camera& camera, Vector3 end, float duration);

Tween ColorTo(render::SpriteRenderer& renderer, Color end, float duration);
Tween Fade(render::SpriteRenderer& renderer, float endAlpha, float duration);

// A float property ("_Mask_Offset") by name or id.
Tween Float(Owner owner, const std::shared_ptr<render::Material>& material, render::PropertyId property, float end,
            float duration);
// A colour property, or the main colour ("_Color").
Tween ColorTo(Owner owner, const std::shared_ptr<render::Material>& material, render::PropertyId property, Color end,
              float duration);
Tween ColorTo(Owner owner, const std::shared_ptr<render::Material>& material, Color end, float duration);
// The main colour's alpha.
Tween Fade(Owner owner, const std::shared_ptr<render::Material>& material, float endAlpha, float duration);

}  // namespace engine::tween
