/*
 * Runs the lobby shelf: it registers itself as the single instance, rebuilds the trophies from
 * their stored lobby levels and later swaps in new ones. CreateTrophy only builds an object;
 * outside OnWake the caller must hand the result to ReplaceTrophy, or the shelf does not record it
 * as shown. Anchors are reached through RootOf, which throws for a trophy the shelf lacks, while a
 * missing template or effect is only logged.
 */
#include "services/Trophies/TrophyRoots.h"

#include <algorithm>

#include "engine/core/base/Exceptions.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "services/Common/EnumNames.h"
#include "services/Hub/ServicesHub.h"
#include "services/Trophies/TrophyPaths.h"
#include "services/Trophies/TrophyTypeExtension.h"

namespace Sprocklet::Trophies {

ENGINE_REGISTER_TYPE(TrophyRoot) {
    r.Name("Sprocklet.Trophies.TrophyRoot");
    r.Field("objectAnchor", &TrophyRoot::objectAnchor)
        .Field("cameraAnchor", &TrophyRoot::cameraAnchor)
        .Field("funFairFreeLookTargetGo", &TrophyRoot::funFairFreeLookTargetGo);
}

ENGINE_REGISTER_TYPE(TrophyRoots) {
    r.Name("Sprocklet.Trophies.TrophyRoots").Base<engine::scene::Component>();
    r.Field("trophyRoots", &TrophyRoots::trophyRoots).Field("spawnVfx", &TrophyRoots::spawnVfx);
}

namespace {
// The shelf of this run (a fresh world starts without one).
struct ShelfSlot {
    engine::scene::Ref<TrophyRoots> instance;
};
ShelfSlot& Slot() {
    return engine::Systems::Get<ShelfSlot>();
}
}  // namespace

TrophyRoots* TrophyRoots::Instance() {
    return Slot().instance.Get();
}

void TrophyRoots::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    // The references sit inside the dictionary's values, so each one is passed to the remapper by
    // hand; a reference added to TrophyRoot needs its own line here.
    for (TrophyRoot& root : trophyRoots.valuesList) {
        remapper.Remap(root.objectAnchor);
        remapper.Remap(root.cameraAnchor);
        remapper.Remap(root.funFairFreeLookTargetGo);
    }
    // The value list was changed directly, so the dictionary's after-load step runs again to let
    // lookups see the remapped references.
    trophyRoots.OnAfterLoad();
}

const TrophyRoot& TrophyRoots::RootOf(TrophyType trophyType) const {
    // Tested first so that the error names the trophy.
    if (!trophyRoots.ContainsKey(trophyType))
        throw engine::KeyNotFoundException("The given key '" + Vexo::Services::EnumName(trophyType) +
                                           "' was not present in the dictionary.");
    return trophyRoots.Get(trophyType);
}

void TrophyRoots::OnWake() {
    // Checked before anything is written, so a second shelf leaves the first one registered.
    if (Instance()) throw engine::InvalidOperationException("There is already a trophy shelf.");
    Slot().instance = engine::scene::Ref<TrophyRoots>(this);
    // Needed before the loop, since CreateTrophy reads levels and templates through it.
    trophiesService = Vexo::Services::ServicesHub::Instance().Trophies();
    for (TrophyType type : TrophyTypeExtension::AllTypesExceptNone()) {
        const int level = trophiesService->GetLevelTrophyInLobby(type);
        // Level 0 records an empty reference and skips CreateTrophy, which would log an error for
        // a tier that does not exist. No effect plays, because these trophies were already shown
        // earlier.
        trophySceneNodes[type] = level > 0 ? CreateTrophy(type, false) : TrophyObject();
        // RootOf is called even at level 0, so waking throws unless the shelf has an entry for
        // each type in the list; the camera target inside an entry may be empty.
        if (auto* target = RootOf(type).funFairFreeLookTargetGo.Get()) target->SetActive(level > 0);
    }
}

void TrophyRoots::OnDestroy() {
    if (Instance() != this) throw engine::InvalidOperationException("This trophy shelf is not the registered one.");
    // Frees the slot so that the next lobby's shelf passes the check in OnWake.
    Slot().instance = {};
}

TrophyRoots::TrophyObject TrophyRoots::CreateTrophy(TrophyType trophyType, bool isVfxOn) {
    if (isVfxOn) PlaySpawnVfx(trophyType);
    // Older data may hold more tiers than there are: the shelf shows the last one.
    const int level =
        std::min(trophiesService->GetLevelTrophyInLobby(trophyType), Sprocklet::Paths::Trophies::GetMaxLevel());
    // The level comes from the lobby counter, so a newly earned tier appears only after
    // EqualizeLevelTrophy. The clamp works from above only: a stored 5 becomes 3, while 0 stays 0
    // and yields no template.
    const auto blueprint = trophiesService->GetBlueprintTrophy(trophyType, level);
    if (!blueprint) {
        engine::Log::Error("Trophies: no template for " + Vexo::Services::EnumName(trophyType) + " tier " +
                           std::to_string(level) + "; nothing is shown.");
        return {};
    }
    return TrophyObject(&engine::scene::Instantiate(blueprint.get(), RootOf(trophyType).objectAnchor.Get()));
}

void TrophyRoots::PlaySpawnVfx(TrophyType trophyType) {
    if (!spawnVfx) {
        engine::Log::Error("Trophies: the shelf has no spawn effect.");
        return;
    }
    // Placed under the anchor and not under the trophy, so replacing the trophy does not cut the
    // effect short.
    engine::scene::SceneObject& effect =
        engine::scene::Instantiate(spawnVfx.get(), RootOf(trophyType).objectAnchor.Get());
    engine::scene::Destroy(&effect, 2.f);
}

void TrophyRoots::ReplaceTrophy(TrophyType trophyType, engine::scene::SceneObject& trophyObject) {
    // A reference into the map, so assigning to it below updates the record; a trophy without an
    // entry gets an empty one here.
    TrophyObject& shown = trophySceneNodes[trophyType];
    // Must come before the destroy step, which would otherwise remove the very object that is to
    // be shown.
    if (shown.Get() == &trophyObject) return;
    if (shown) engine::scene::Destroy(shown);
    shown = TrophyObject(&trophyObject);
    const TrophyRoot& root = RootOf(trophyType);
    trophyObject.GetTransform().SetParent(root.objectAnchor.Get());
    // OnWake leaves the target off for a trophy at level 0, so the first trophy shown has to
    // switch it on.
    if (auto* target = root.funFairFreeLookTargetGo.Get()) target->SetActive(true);
}

engine::scene::Transform* TrophyRoots::GetCameraAnchor(TrophyType trophyType) const {
    return RootOf(trophyType).cameraAnchor.Get();
}

engine::scene::SceneObject* TrophyRoots::GetShown(TrophyType trophyType) const {
    // Uses find because the method is const and a query should not add an entry; null also covers
    // a recorded but empty reference.
    const auto found = trophySceneNodes.find(trophyType);
    return found == trophySceneNodes.end() ? nullptr : found->second.Get();
}

}  // namespace Sprocklet::Trophies
