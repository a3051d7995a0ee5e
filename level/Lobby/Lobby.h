#pragma once
// The root of the menu's background scene: the plumber of the selected skin idling with the skin's
// lobby animation and the selected pet beside him. The plumber is re-created only when the skin
// changes; the pet makes its appearance once, on the first menu visit with a pet.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "level/Characters/CharacterStateExecutor.h"
#include "level/Lobby/ILobby.h"
#include "level/Pets/PetController.h"
#include "services/Themes/ThemeType.h"

namespace Sprocklet::Characters {
class Character;
}

namespace Sprocklet::Game {

class Lobby : public engine::content::SerializedComponent<Lobby>, public ILobby {
public:
    engine::scene::Ref<engine::scene::Transform> characterRoot;
    engine::scene::Ref<engine::anim::Animator> characterAnimator;

    void Initialize(Sprocklet::Upgrade::PlumberSkinType plumber) override;
    void Deinitialize() override;
    // Applies the theme to every theme-influenced object under the lobby.
    void UpdateTheme(Vexo::Services::ThemeType theme);

    Sprocklet::Upgrade::PlumberSkinType LastSkinUsed() const { return lastSkinUsed; }
    engine::scene::SceneObject* CharacterObject() const { return characterObject.Get(); }
    Sprocklet::Characters::Character* GetCharacter() const { return character.Get(); }
    PetController* GetPetController() const { return petController.get(); }

    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    void OnWake() override;

private:
    Sprocklet::Upgrade::PlumberSkinType lastSkinUsed = Sprocklet::Upgrade::PlumberSkinType::None;
    engine::scene::Ref<engine::scene::SceneObject> characterObject;
    engine::scene::Ref<Sprocklet::Characters::Character> character;
    std::shared_ptr<PetController> petController;
    std::shared_ptr<Sprocklet::Characters::CharacterStates::CharacterStateExecutor> stateExecutor;
};

ENGINE_DECLARE_TYPE(Lobby);

}  // namespace Sprocklet::Game
