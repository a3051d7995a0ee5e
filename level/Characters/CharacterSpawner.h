#pragma once
// The characters of one segment, in creation order (the order the state switch visits them): creates
// them at their places, covers the girl with the goo, swaps the plumber's skin in place, and destroys
// them all when the segment lets its characters go.
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "level/Characters/Character.h"
#include "level/Characters/CharacterEnums.h"
#include "level/Characters/CharacterPlace.h"

namespace Sprocklet::Characters {

struct CharacterInfo {
    RoleInLevel role = RoleInLevel::Plumber;
    // Empty when the template has no Character.
    engine::scene::Ref<Character> character;
    engine::scene::Ref<engine::scene::SceneObject> sceneNode;
};

class CharacterSpawner {
public:
    const std::vector<CharacterInfo>& CharacterInfos() const { return characters; }

    // Creates the template under the place's node (the goo gets its cover first) and lists it; null
    // without a template.
    engine::scene::SceneObject* SpawnCharacter(RoleInLevel role,
                                               const std::shared_ptr<engine::scene::SceneObject>& blueprint,
                                               const CharacterPlace& place);
    // The goo covers the first girl.
    void SetGoo(engine::scene::SceneObject& goo);
    // Replaces the first plumber by the selected plumber skin, keeping its place in the list and its
    // side; `onRemoved` gets the old character before it is destroyed.
    void ReloadPlumberSkin(const std::function<void(Character*)>& onRemoved);
    void Dispose();
    static CharacterInfo CreateCHaracterInfo(RoleInLevel role, engine::scene::SceneObject* object,
                                             Character* character);

private:
    std::vector<CharacterInfo> characters;
};

}  // namespace Sprocklet::Characters
