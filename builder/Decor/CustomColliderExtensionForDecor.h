#pragma once
// A marker the world template may put on decor colliders; nothing looks for it.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

class CustomColliderExtensionForDecor : public engine::content::SerializedComponent<CustomColliderExtensionForDecor> {};
ENGINE_DECLARE_TYPE(CustomColliderExtensionForDecor);

}  // namespace Modules::UiKit::Builder
