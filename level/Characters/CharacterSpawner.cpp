/*
 * Keeps one list of a segment's characters, and every operation works through it. Spawning creates
 * an object and appends its entry, the goo searches the entries for a girl, a skin change
 * overwrites the plumber's entry, and disposal destroys the objects and empties the list. The
 * order of spawning matters, because the goo sees only characters already listed.
 */
#include "level/Characters/CharacterSpawner.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "level/Characters/GooBehaviour.h"
#include "services/Data/Characters/CharactersData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Characters {

engine::scene::SceneObject* CharacterSpawner::SpawnCharacter(
    RoleInLevel role, const std::shared_ptr<engine::scene::SceneObject>& blueprint, const CharacterPlace& place) {
    if (!blueprint) return nullptr;
    engine::scene::SceneObject& created = engine::scene::Instantiate(blueprint.get(), place.spawnPoint.Get());
    // A goo spawned before the girl finds nobody and is given null as its target; nothing later in
    // this class corrects that.
    if (role == RoleInLevel::Goo) SetGoo(created);
    Character* character = created.GetComponent<Character>();
    if (character) character->SetSide(place.lookSide);
    characters.push_back(CreateCHaracterInfo(role, &created, character));
    return &created;
}

void CharacterSpawner::SetGoo(engine::scene::SceneObject& goo) {
    auto& behaviour = goo.AddComponent<GooBehaviour>();
    for (const auto& info : characters) {
        if (info.role == RoleInLevel::Girl) {
            behaviour.SetCharacterUnderGoo(info.sceneNode.Get());
            return;
        }
    }
    behaviour.SetCharacterUnderGoo(nullptr);
}

void CharacterSpawner::ReloadPlumberSkin(const std::function<void(Character*)>& onRemoved) {
    for (auto& info : characters) {
        if (info.role != RoleInLevel::Plumber) continue;
        engine::scene::SceneObject* old = info.sceneNode.Get();
        // Only the first plumber entry is considered: if its object is gone, the search ends here
        // and the list stays as it was.
        if (!old) return;
        const auto skin = Vexo::Services::ServicesHub::Instance().PlayerDataService()->Skins().PlumberSkin();
        auto data = Sprocklet::Data::DataHub::Instance()->Characters();
        auto blueprint = data ? data->GetCharacterBlueprintByType(skin) : nullptr;
        if (!blueprint) return;  // the data logged the missing skin; the old plumber stays
        // The old object must still exist at this point, because the parent and the side of the
        // new one are read from it.
        engine::scene::SceneObject& created = engine::scene::Instantiate(blueprint.get(), old->GetTransform().Parent());
        Character* character = created.GetComponent<Character>();
        Character* previous = info.character.Get();
        if (character && previous) character->SetSide(previous->Side());
        if (onRemoved) onRemoved(previous);
        engine::scene::Destroy(old);
        // `info` is a reference into the list, so this assignment keeps the entry's index.
        info = CreateCHaracterInfo(RoleInLevel::Plumber, &created, character);
        return;
    }
}

void CharacterSpawner::Dispose() {
    for (const auto& info : characters)
        if (auto* object = info.sceneNode.Get()) engine::scene::Destroy(object);
    characters.clear();
}

CharacterInfo CharacterSpawner::CreateCHaracterInfo(RoleInLevel role, engine::scene::SceneObject* object,
                                                    Character* character) {
    return CharacterInfo{role, character, object};
}

}  // namespace Sprocklet::Characters
