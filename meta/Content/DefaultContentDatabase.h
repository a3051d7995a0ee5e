#pragma once
// The UI kit's content database over its general item; the game uses its own database.
#include "meta/Content/ContentDatabase.h"
#include "meta/Content/ContentItem.h"

namespace Modules::UiKit {

class DefaultContentDatabase : public ContentDatabase<ContentItem> {};

ENGINE_DECLARE_TYPE(DefaultContentDatabase);

}  // namespace Modules::UiKit
