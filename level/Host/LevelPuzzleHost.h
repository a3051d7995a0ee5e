#pragma once
// The puzzle's host as the level runtime serves it: the game root's camera and root, the running
// level and its active segment (through the level service), and the UI through ILevelUi. Registered
// in the services hub beside the level service.
#include "engine/core/base/Lifetime.h"
#include "engine/scene/Ref.h"
#include "puzzle/Host/IPuzzleHost.h"

class LevelSegmentBase;

namespace Sprocklet::Game {

class Level;

class LevelPuzzleHost : public Sprocklet::Pipes::IPuzzleHost {
public:
    LevelPuzzleHost();
    ~LevelPuzzleHost() override;
    LevelPuzzleHost(const LevelPuzzleHost&) = delete;
    LevelPuzzleHost& operator=(const LevelPuzzleHost&) = delete;

    engine::render::Camera* GameCamera() const override;
    engine::scene::Transform* GameRoot() const override;

    engine::scene::SceneObject* LevelObject() const override;
    LevelContentType LevelKind() const override;
    SpecialMechanicsType SpecialMechanicType() const override;
    Vexo::Services::ThemeType CurrentLevelThemeType() const override;
    std::optional<engine::Matrix4x4> MvpSegmentMatrix() const override;

    bool WasSegmentCompletedSuccessfully() const override;
    void SetCharactersState(Sprocklet::Characters::CharactersState state, float waitTime,
                            std::function<void()> onComplete) override;
    const Sprocklet::Pipes::FinalConnectorsList* FinalConnectors() const override;
    engine::scene::Transform* TutorialTextRoot() const override;
    engine::scene::Transform* LiquidContainer() override;
    void SetInitConnector(Sprocklet::Pipes::BaseConnector* connector) override;
    engine::Event<>& OnSegmentComplete() override { return onSegmentComplete; }

    engine::render::Camera* UiCamera() const override;
    engine::scene::Transform* ActiveScreenParent() const override;
    float CanvasScaleFactor() const override;

private:
    Level* RunningLevel() const;
    LevelSegmentBase* ActiveSegment() const;
    void WatchSegment();

    engine::Event<> onSegmentComplete;
    engine::scene::Ref<LevelSegmentBase> watchedSegment;
    engine::LifetimeAnchor lifetime;
};

ENGINE_DECLARE_TYPE(LevelPuzzleHost);

}  // namespace Sprocklet::Game
