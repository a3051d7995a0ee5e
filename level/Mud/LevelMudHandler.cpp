/*
 * Collects a segment's mud clods, sorts them into clusters by collider overlap and hands each
 * cluster to a MudController. The constructor does all of this, while the tutorial check runs
 * later from the scheduler on the same mudPieces list. Reset only passes the call on to the
 * controllers; it does not look for clods or clusters again.
 */
#include "level/Mud/LevelMudHandler.h"

#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Scheduling/Scheduler.h"
#include "level/Contracts/IGameRoot.h"
#include "level/Destructibles/LevelObjectDestructionHandler.h"
#include "level/Tutorials/TutorialController.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Valves/BlinkTweener.h"

using Sprocklet::Level::LevelObjectDestructionHandler;
using Sprocklet::Level::MudController;

LevelMudHandler::LevelMudHandler(engine::scene::Transform& segmentRoot) {
    const int mudLayer = HelperClasses::LayerManager::MudPhysicsLayer();
    for (auto* piece : segmentRoot.GetSceneObject().GetComponentsInChildren<LevelObjectDestructionHandler>())
        if (piece->GetSceneObject().Layer() == mudLayer) mudPieces.emplace_back(piece);

    // Without a game root the mud stays: only its developer switch removes it.
    auto* game = Sprocklet::Game::IGameRoot::Find();
    if (game && !game->IsMudTurnedOn()) {
        for (auto& piece : mudPieces)
            if (auto* main = piece ? piece->MainObject() : nullptr) engine::scene::Destroy(main);
        // Nothing is left to group or to teach, so no controllers are made and no tutorial check
        // is scheduled; Reset then has nothing to loop over.
        return;
    }

    // The call is tied to this handler's lifetime owner because the lambda uses this.
    Modules::General::Scheduler::Instance()->CallMethodWithDelay(
        Modules::General::SchedulerTarget(this, lifetime.GetOwner()), [this] { CheckTutorial(); }, TutorialCheckDelay,
        false);

    // Clusters: a clod joins the first cluster that already holds it (or opens one), and brings every
    // mud clod its collider overlaps.
    std::vector<std::vector<LevelObjectDestructionHandler*>> clusters;
    const engine::physics2d::ContactFilter2D mud{HelperClasses::LayerManager::MudPhysicsLayerMask(), true};
    // With clods A, B, C in a row, listed in that order: A opens a cluster and brings B, giving
    // {A, B}; B is found there and brings C, giving {A, B, C}; C adds nothing. One controller then
    // serves all three.
    for (auto& pieceRef : mudPieces) {
        LevelObjectDestructionHandler* piece = pieceRef.Get();
        if (!piece) continue;
        auto cluster = std::find_if(clusters.begin(), clusters.end(),
                                    [piece](const auto& c) { return std::find(c.begin(), c.end(), piece) != c.end(); });
        if (cluster == clusters.end()) {
            clusters.push_back({piece});
            // push_back may have moved the clusters in memory, so the iterator is taken anew.
            cluster = std::prev(clusters.end());
        }
        auto* collider = piece->GetComponent<engine::physics2d::Collider2D>();
        // A clod without a collider keeps its place in a cluster, and so still gets a controller,
        // but brings no neighbours.
        if (!collider) continue;
        for (engine::physics2d::Collider2D* other : collider->Overlap(mud)) {
            auto* neighbour = other->GetComponent<LevelObjectDestructionHandler>();
            if (neighbour && std::find(cluster->begin(), cluster->end(), neighbour) == cluster->end())
                cluster->push_back(neighbour);
        }
    }
    for (const auto& cluster : clusters) controllers.push_back(std::make_unique<MudController>(cluster));
}

LevelMudHandler::~LevelMudHandler() = default;

void LevelMudHandler::Reset() {
    for (auto& controller : controllers) controller->Reset();
}

void LevelMudHandler::CheckTutorial() {
    const bool hasTutorial = std::any_of(mudPieces.begin(), mudPieces.end(), [](const auto& piece) {
        return piece && piece->template GetComponent<TutorialController>() != nullptr;
    });
    if (!hasTutorial) return;
    // One clod with a tutorial is enough to make every live clod that has a renderer blink; only
    // clods with a controller of their own play the mud tutorial.
    for (auto& pieceRef : mudPieces) {
        LevelObjectDestructionHandler* piece = pieceRef.Get();
        if (!piece) continue;
        auto* controller = piece->GetComponent<TutorialController>();
        tutorial = controller;
        auto& blink = piece->GetSceneObject().AddComponent<Sprocklet::Pipes::BlinkTweener>();
        if (auto* renderer = piece->GetComponentInChildren<engine::render::Renderer>()) {
            blink.Initialize(&renderer->GetSceneObject());
            blink.StartBlinkEffect();
        }
        if (controller) controller->PlayMudTutorial();
    }
}
