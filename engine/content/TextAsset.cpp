/*
 * Registers TextAsset with the type registry under its full name.
 */
#include "engine/content/TextAsset.h"

namespace engine::content {

ENGINE_REGISTER_TYPE(TextAsset) {
    r.Name("engine.content.TextAsset");
}

}  // namespace engine::content
