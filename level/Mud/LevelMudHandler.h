#pragma once
// The mud of one segment: groups the segment's mud clods into clusters of touching clods, one
// MudController each, or removes all mud when the game root's mud switch is off. Shortly after it is
// made it starts the blink and finger tutorial of a mud tutorial segment.
#include <memory>
#include <vector>

#include "engine/core/base/Lifetime.h"
#include "engine/scene/Ref.h"
#include "level/Mud/MudController.h"

namespace engine::scene {
class Transform;
}

class TutorialController;

class LevelMudHandler {
public:
    static constexpr float TutorialCheckDelay = 0.2f;

    explicit LevelMudHandler(engine::scene::Transform& segmentRoot);
    ~LevelMudHandler();
    LevelMudHandler(const LevelMudHandler&) = delete;
    LevelMudHandler& operator=(const LevelMudHandler&) = delete;

    void Reset();

    const std::vector<std::unique_ptr<Sprocklet::Level::MudController>>& Controllers() const { return controllers; }
    const std::vector<Sprocklet::Level::MudController::ClodRef>& MudPieces() const { return mudPieces; }
    // The tutorial of the last clod the tutorial check visited (null when it had none).
    TutorialController* Tutorial() const { return tutorial.Get(); }

private:
    void CheckTutorial();

    std::vector<std::unique_ptr<Sprocklet::Level::MudController>> controllers;
    std::vector<Sprocklet::Level::MudController::ClodRef> mudPieces;
    engine::scene::Ref<TutorialController> tutorial;
    engine::LifetimeAnchor lifetime;
};
