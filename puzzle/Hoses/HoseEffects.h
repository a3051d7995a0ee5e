#pragma once
// One-shot effects of the hose parts: an effect template made under a parent, its first particle
// system played, and the copy destroyed after a while (a timed destroy, so it goes with its parent).
#include <memory>

#include "engine/scene/SceneObject.h"

namespace Sprocklet::Pipes::HoseEffects {

// The copy, or null for no template.
engine::scene::SceneObject* PlayOnce(const std::shared_ptr<engine::scene::SceneObject>& effect,
                                     engine::scene::Transform* parent, float lifetime = 2.f);

}  // namespace Sprocklet::Pipes::HoseEffects
