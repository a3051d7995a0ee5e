/*
 * Registers the database of general content items, adding no fields of its own.
 */
#include "meta/Content/DefaultContentDatabase.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(DefaultContentDatabase) {
    r.Name("Modules.UiKit.DefaultContentDatabase").Base<ContentDatabase<ContentItem>>();
}

}  // namespace Modules::UiKit
