#pragma once
// The menu's row of key icons: as many shown as the player has keys, up to the row's length.
#include <vector>

#include "engine/content/SerializedComponent.h"

namespace Modules::UiKit {

class MainMenuKeys : public engine::content::SerializedComponent<MainMenuKeys> {
public:
    // Icon i is active exactly when i < keysCount.
    void Initialize(int keysCount);

    std::vector<engine::Ref<engine::scene::SceneObject>> keys;
};

ENGINE_DECLARE_TYPE(MainMenuKeys);

}  // namespace Modules::UiKit
