#pragma once
// The builder world's trophy shelf: one spot per trophy kind, the trophy object standing on each, and
// the arrival effect. One shelf per world (Instance); on waking it puts up every kind at the level the
// shelf already shows, and switches each spot's free-look tap target on exactly when a trophy stands
// there. Trophy objects animate through the shared TrophyAnimator of the trophies folder.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Modules::UiKit::Builder {

// One spot of the shelf.
struct TrophyRoot {
    std::string trophyType;
    engine::Ref<engine::scene::Transform> objectAnchor;
    engine::Ref<engine::scene::Transform> cameraAnchor;
    engine::Ref<engine::scene::SceneObject> builderFreeLookTargetGo;

    // Authoring list: the builder data's trophy kinds.
    static std::vector<std::string> GetAllTrophies();
};
ENGINE_DECLARE_TYPE(TrophyRoot);

class TrophyRoots : public engine::content::SerializedComponent<TrophyRoots> {
public:
    static constexpr float SpawnVfxLifetime = 2.f;

    // The shelf of the live world, or null.
    static TrophyRoots* Instance();

    // The first spot of the kind; null when the shelf has none.
    const TrophyRoot* GetTrophyRoot(const std::string& type) const;
    engine::scene::Transform* GetCameraAnchor(const std::string& type) const;
    // A new object of the shown level under the kind's spot (after the arrival effect when asked); null
    // with an error when the spot or the level's template is missing.
    engine::scene::SceneObject* CreateTrophy(const std::string& type, bool isVfxOn);
    // Puts the object on the kind's spot in place of the one standing there (destroyed), keeping its
    // world pose, and switches the spot's tap target on. Nothing when it already stands there.
    void ReplaceTrophy(const std::string& type, engine::scene::SceneObject& trophyObject);
    // The arrival effect under the kind's spot, destroyed 2 s later.
    void PlaySpawnVfx(const std::string& type);
    // The object standing on the kind's spot, or null.
    engine::scene::SceneObject* GetTrophySceneNode(const std::string& type) const;

    void RemapReferences(engine::scene::Remapper& remapper) override;

    std::vector<TrophyRoot> trophyRoots;
    std::shared_ptr<engine::scene::SceneObject> spawnVfx;

protected:
    // A second shelf while one lives, or destroying a shelf that is not the registered one, is an
    // invalid-operation error.
    void OnWake() override;
    void OnDestroy() override;

private:
    std::map<std::string, engine::Ref<engine::scene::SceneObject>> trophySceneNodes;
};
ENGINE_DECLARE_TYPE(TrophyRoots);

}  // namespace Modules::UiKit::Builder
