/*
 * Registers the key row and switches its icons on or off to match a count.
 */
#include "ui/UiKit/MainMenu/MainMenuKeys.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(MainMenuKeys) {
    r.Name("Modules.UiKit.MainMenuKeys").Base<engine::scene::Component>();
    r.Field("keys", &MainMenuKeys::keys);
}

void MainMenuKeys::Initialize(int keysCount) {
    // With five icons and a count of 3, icons 0 to 2 are on and 3 and 4 off. The signed comparison
    // makes a negative count hide them all.
    for (size_t i = 0; i < keys.size(); ++i)
        if (auto* key = keys[i].Get()) key->SetActive(static_cast<int>(i) < keysCount);
}

}  // namespace Modules::UiKit
