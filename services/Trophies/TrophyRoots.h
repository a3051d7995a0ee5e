#pragma once
// The lobby's trophy shelf: one anchor set per trophy, and the trophy object each one shows. Only one
// shelf lives at a time (Instance); when it wakes it shows every trophy at the level the lobby has
// already shown and switches each trophy's free-look camera target on exactly when one is shown.
#include <map>
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "services/Trophies/ITrophiesService.h"

namespace Sprocklet::Trophies {

// The anchors of one trophy, authored in the lobby.
class TrophyRoot {
public:
    engine::scene::Ref<engine::scene::Transform> objectAnchor;
    engine::scene::Ref<engine::scene::Transform> cameraAnchor;
    engine::scene::Ref<engine::scene::SceneObject> funFairFreeLookTargetGo;
};

class TrophyRoots : public engine::content::SerializedComponent<TrophyRoots> {
public:
    using TrophyObject = engine::scene::Ref<engine::scene::SceneObject>;

    // The shelf of the loaded lobby, or null.
    static TrophyRoots* Instance();

    // Shows the trophy at its lobby level under its anchor (after the spawn effect when asked); null
    // when the trophy has no level to show or its template is missing.
    TrophyObject CreateTrophy(TrophyType trophyType, bool isVfxOn);
    // The spawn effect under the trophy's anchor, destroyed 2 seconds (scaled) later.
    void PlaySpawnVfx(TrophyType trophyType);
    // Shows `trophyObject` in place of the shown one (destroyed), unless it is the shown one already.
    void ReplaceTrophy(TrophyType trophyType, engine::scene::SceneObject& trophyObject);
    engine::scene::Transform* GetCameraAnchor(TrophyType trophyType) const;
    // The object shown for the trophy, or null.
    engine::scene::SceneObject* GetShown(TrophyType trophyType) const;

    void RemapReferences(engine::scene::Remapper& remapper) override;

    engine::content::SerializedDictionary<TrophyType, TrophyRoot> trophyRoots;
    std::shared_ptr<engine::scene::SceneObject> spawnVfx;

protected:
    // A second shelf while one lives is a programming error (InvalidOperationException).
    void OnWake() override;
    void OnDestroy() override;

private:
    // The trophy's anchors; a trophy the shelf does not author is an error of the lobby's data.
    const TrophyRoot& RootOf(TrophyType trophyType) const;

    std::shared_ptr<Vexo::Services::ITrophiesService> trophiesService;
    std::map<TrophyType, TrophyObject> trophySceneNodes;
};

ENGINE_DECLARE_TYPE(TrophyRoot);
ENGINE_DECLARE_TYPE(TrophyRoots);

}  // namespace Sprocklet::Trophies
