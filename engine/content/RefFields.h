#pragma once
// Ref fields in the type registry now come with Ref.h (engine/scene/RefRegistry.h); this header
// stays for the files that include it and for the name content::RemapRegisteredFields.
#include "engine/scene/RefRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::content {
using scene::RemapRegisteredFields;
}  // namespace engine::content
