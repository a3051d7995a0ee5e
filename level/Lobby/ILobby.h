#pragma once
// The menu's background scene as the level service drives it: shown with the selected plumber and pet
// on every menu entry, torn down when the skin changes. The lobby component on the root of
// "Blueprints/Lobby/MenuLobby" implements it.
#include "engine/core/meta/TypeRegistry.h"
#include "services/Skins/SkinTypes.h"

namespace Sprocklet::Game {

class ILobby {
public:
    virtual ~ILobby() = default;
    // Shows the given plumber skin, or the selected one for None.
    virtual void Initialize(Sprocklet::Upgrade::PlumberSkinType plumber) = 0;
    virtual void Deinitialize() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ILobby) {
    r.Name("Sprocklet.Game.ILobby").AsInterface();
}

}  // namespace Sprocklet::Game
