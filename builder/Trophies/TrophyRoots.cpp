/*
 * Keeps one trophy object per kind standing on the shelf and lets other code find it by kind.
 * Waking claims the shared slot behind Instance(), then reads each kind's shown level from the
 * trophies service and fills the map of standing objects through CreateTrophy. CreateTrophy does
 * not touch that map, so a caller that wants its result to count as the standing trophy passes it
 * on to ReplaceTrophy, which destroys the old object and records the new one.
 */
#include "builder/Trophies/TrophyRoots.h"

#include "builder/Data/BuilderData.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Service/IBuilderService.h"
#include "builder/Trophies/TrophiesService.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"

namespace Modules::UiKit::Builder {

using engine::scene::SceneObject;

namespace {

// One process-wide slot, shared by Instance, OnWake and OnDestroy, which keep the rule of one live
// shelf between them.
engine::Ref<TrophyRoots>& Registered() {
    static engine::Ref<TrophyRoots> instance;
    return instance;
}

// Logs the missing service itself, so OnWake can return quietly on null.
std::shared_ptr<TrophiesService> Trophies() {
    const auto service = BuilderServiceAccess::Service();
    std::shared_ptr<TrophiesService> trophies = service ? service->TrophiesService() : nullptr;
    if (!trophies) engine::Log::Error("TrophyRoots: the builder service has no trophies service");
    return trophies;
}

}  // namespace

ENGINE_REGISTER_TYPE(TrophyRoot) {
    r.Name("Modules.UiKit.Builder.TrophyRoot");
    r.Field("trophyType", &TrophyRoot::trophyType)
        .Field("objectAnchor", &TrophyRoot::objectAnchor)
        .Field("cameraAnchor", &TrophyRoot::cameraAnchor)
        .Field("builderFreeLookTargetGo", &TrophyRoot::builderFreeLookTargetGo);
}

ENGINE_REGISTER_TYPE(TrophyRoots) {
    r.Name("Modules.UiKit.Builder.TrophyRoots").Base<engine::scene::Component>();
    r.Field("trophyRoots", &TrophyRoots::trophyRoots).Field("spawnVfx", &TrophyRoots::spawnVfx);
}

std::vector<std::string> TrophyRoot::GetAllTrophies() {
    const auto data = BuilderData::Instance();
    return data ? data->TrophyTypes() : std::vector<std::string>{};
}

TrophyRoots* TrophyRoots::Instance() {
    return Registered().Get();
}

// The references sit inside the elements of a vector of structs, so each one is handed to the
// remapper by hand. A reference added to TrophyRoot needs its own line in this loop.
void TrophyRoots::RemapReferences(engine::scene::Remapper& remapper) {
    SerializedComponent::RemapReferences(remapper);
    for (TrophyRoot& root : trophyRoots) {
        remapper.Remap(root.objectAnchor);
        remapper.Remap(root.cameraAnchor);
        remapper.Remap(root.builderFreeLookTargetGo);
    }
}

void TrophyRoots::OnWake() {
    // Checked before the slot is written, so a second shelf throws without displacing the first.
    // The same shelf waking again passes.
    if (Registered() && Registered().Get() != this)
        throw engine::InvalidOperationException("A builder world has one trophy shelf");
    Registered() = this;
    const auto data = BuilderData::Instance();
    const auto trophies = Trophies();
    // The shelf is registered by now but its map stays empty, so GetTrophySceneNode answers null
    // for each kind.
    if (!data || !trophies) return;
    for (const std::string& type : data->TrophyTypes()) {
        const int shown = trophies->GetLevelTrophyInLobby(type);
        // Level 0 means nothing is shown yet: the kind gets a null entry, and CreateTrophy, which
        // would log an error for a missing template, is not called.
        trophySceneNodes[type] = shown > 0 ? CreateTrophy(type, false) : nullptr;
        const TrophyRoot* root = GetTrophyRoot(type);
        if (root && root->builderFreeLookTargetGo) root->builderFreeLookTargetGo->SetActive(shown > 0);
    }
}

void TrophyRoots::OnDestroy() {
    if (Registered().Get() != this)
        throw engine::InvalidOperationException("The trophy shelf being destroyed is not the registered one");
    // Frees the slot so that the next world's shelf can pass the check in OnWake.
    Registered() = nullptr;
}

const TrophyRoot* TrophyRoots::GetTrophyRoot(const std::string& type) const {
    for (const TrophyRoot& root : trophyRoots)
        if (root.trophyType == type) return &root;
    return nullptr;
}

// Null stands for two cases: a kind without a spot, and a spot without a camera anchor.
engine::scene::Transform* TrophyRoots::GetCameraAnchor(const std::string& type) const {
    const TrophyRoot* root = GetTrophyRoot(type);
    return root ? root->cameraAnchor.Get() : nullptr;
}

// Uses find rather than the index operator, which would add an entry for an unknown kind. A kind
// with a null entry reads the same as one that is absent.
SceneObject* TrophyRoots::GetTrophySceneNode(const std::string& type) const {
    const auto found = trophySceneNodes.find(type);
    return found == trophySceneNodes.end() ? nullptr : found->second.Get();
}

// The level is not passed in: it is read from the trophies service during the call, so the object
// matches what the service reports at that moment.
SceneObject* TrophyRoots::CreateTrophy(const std::string& type, bool isVfxOn) {
    const TrophyRoot* root = GetTrophyRoot(type);
    if (!root || !root->objectAnchor) {
        engine::Log::Error("TrophyRoots: the shelf has no spot for the trophy '" + type + "'");
        return nullptr;
    }
    if (isVfxOn) PlaySpawnVfx(type);
    const auto trophies = Trophies();
    const auto blueprint =
        trophies ? trophies->GetBlueprintTrophy(type, trophies->GetLevelTrophyInLobby(type)) : nullptr;
    if (!blueprint) {
        engine::Log::Error("TrophyRoots: the trophy '" + type + "' has no template for its shown level");
        return nullptr;
    }
    return &engine::scene::Instantiate(blueprint.get(), root->objectAnchor.Get());
}

void TrophyRoots::ReplaceTrophy(const std::string& type, SceneObject& trophyObject) {
    const TrophyRoot* root = GetTrophyRoot(type);
    if (!root) {
        engine::Log::Error("TrophyRoots: the shelf has no spot for the trophy '" + type + "'");
        return;
    }
    SceneObject* current = GetTrophySceneNode(type);
    // Must come before the Destroy below, or passing the standing object again would destroy the
    // very object to be kept.
    if (current == &trophyObject) return;
    if (current) engine::scene::Destroy(current);
    trophySceneNodes[type] = &trophyObject;
    // A spot without an anchor leaves the object under its present parent, yet it is still
    // recorded as the standing one.
    if (root->objectAnchor) trophyObject.GetTransform().SetParent(root->objectAnchor.Get(), true);
    if (root->builderFreeLookTargetGo) root->builderFreeLookTargetGo->SetActive(true);
}

void TrophyRoots::PlaySpawnVfx(const std::string& type) {
    const TrophyRoot* root = GetTrophyRoot(type);
    // The effect is optional, so a missing effect, spot or anchor ends the call without an error.
    if (!spawnVfx || !root || !root->objectAnchor) return;
    SceneObject& effect = engine::scene::Instantiate(spawnVfx.get(), root->objectAnchor.Get());
    engine::scene::Destroy(&effect, SpawnVfxLifetime);
}

}  // namespace Modules::UiKit::Builder
