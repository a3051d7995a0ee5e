/*
 * Gives each puzzle test a fresh fixture whose SetUp installs in-memory preferences, the fake
 * services and default connector skins before any pipe is built. A test then builds pipes and
 * hoses under an inactive segment root and calls Activate to wake them together. After that it
 * joins or cuts pipes by hand, or steps the world, and reads what happened from the fakes and from
 * the recorded route updates. The fixture and the service container share the same fake objects,
 * so what the puzzle code does to a service is visible to the test.
 */
#pragma once
// A test world for the puzzle: a virtual clock, an in-memory store, recording fakes of the hub's
// sounds and haptics and of the puzzle's host, and builders of segments in code.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics3d/BoxCollider.h"
#include "engine/platform/prefs/MemoryPreferencesBackend.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "puzzle/Hoses/CorrugatedHose.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Hoses/HoseConnectorTweener.h"
#include "puzzle/Host/IPuzzleHost.h"
#include "puzzle/Network/PipesController.h"
#include "puzzle/Pipes/PipeConnector.h"
#include "services/Data/Pipes/LiquidData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/IRewardsPool.h"
#include "tests/support/World.h"

namespace PuzzleTest {

using namespace Sprocklet::Pipes;
using engine::Vector3;
using engine::scene::SceneObject;
using Sprocklet::Characters::CharactersState;
using Vexo::Services::HapticType;

// Always reports vibration as enabled and ignores the setters, so a test can't silence it by
// accident. Both PlayVibration overloads write to one list in call order; the float argument is
// dropped.
struct FakeVibration : Vexo::Services::IVibrationService {
    bool IsVibrationDisabled() const override { return false; }
    void SetIsVibrationDisabled(bool) override {}
    void PlayVibration(HapticType type) override { played.push_back(type); }
    void PlayVibration(HapticType type, float) override { played.push_back(type); }
    void SetVibrationDelay(HapticType, float) override {}
    void ResetVibrationDelay(HapticType) override {}
    std::vector<HapticType> played;
};

// Music and sound always read as enabled, and the music and mute calls leave no record. Only Play,
// Pause, Unpause and Stop can be checked afterwards.
struct FakeSounds : Vexo::Services::ISoundsService {
    bool IsMusicEnabled() const override { return true; }
    void SetIsMusicEnabled(bool) override {}
    bool IsSoundEnabled() const override { return true; }
    void SetIsSoundEnabled(bool) override {}
    AudioHandle Play(const std::string& key, std::function<void()>) override {
        played.push_back(key);
        // The hook runs before the handle is looked up, so it can still set the handle this very
        // call returns. The callback given to Play is never run.
        if (onPlay) onPlay(key);
        auto it = handles.find(key);
        return it == handles.end() ? nullptr : it->second;
    }
    void Pause(const AudioHandle& h) override { controls.push_back({"pause", h}); }
    void Unpause(const AudioHandle& h) override { controls.push_back({"unpause", h}); }
    void Stop(const AudioHandle& h) override { controls.push_back({"stop", h}); }
    void PauseMusic() override {}
    void UnpauseMusic() override {}
    void MuteAll(const std::string&) override {}
    void UnmuteAll(const std::string&) override {}
    std::vector<std::string> played;
    // Run by each Play after it is recorded.
    std::function<void(const std::string&)> onPlay;
    // The handle Play answers for a key (none: null), and each pause, unpause and stop with its handle.
    std::map<std::string, AudioHandle> handles;
    std::vector<std::pair<std::string, AudioHandle>> controls;
};

// Answers the puzzle's questions about its host from public fields, which a test changes directly.
// A few answers are fixed: no special mechanic, no theme, no segment matrix, no liquid container
// and a scale factor of 1.
struct FakeHost : IPuzzleHost {
    struct StateRequest {
        CharactersState state;
        float waitTime;
        std::function<void()> onComplete;
    };
    engine::render::Camera* GameCamera() const override { return gameCamera; }
    engine::scene::Transform* GameRoot() const override { return gameRoot; }
    engine::scene::SceneObject* LevelObject() const override { return levelObject; }
    LevelContentType LevelKind() const override { return levelKind; }
    SpecialMechanicsType SpecialMechanicType() const override { return SpecialMechanicsType::None; }
    Vexo::Services::ThemeType CurrentLevelThemeType() const override { return Vexo::Services::ThemeType::None; }
    std::optional<engine::Matrix4x4> MvpSegmentMatrix() const override { return std::nullopt; }
    bool WasSegmentCompletedSuccessfully() const override { return segmentCompleted; }
    void SetCharactersState(CharactersState state, float waitTime, std::function<void()> onComplete) override {
        // The request is only stored. Its onComplete runs when a test calls it from `states`,
        // which lets the test choose the moment the characters are done.
        states.push_back({state, waitTime, std::move(onComplete)});
    }
    // Clearing hasSegment makes this null, which stands for a host without a segment; an empty
    // `finals` is a segment without final connectors.
    const FinalConnectorsList* FinalConnectors() const override { return hasSegment ? &finals : nullptr; }
    engine::scene::Transform* TutorialTextRoot() const override { return tutorialTextRoot; }
    engine::scene::Transform* LiquidContainer() override { return nullptr; }
    void SetInitConnector(BaseConnector* connector) override { initConnector = connector; }
    // Hands out the fake's own event, so a test can subscribe to it or raise it through
    // `segmentComplete`.
    engine::Event<>& OnSegmentComplete() override { return segmentComplete; }
    engine::render::Camera* UiCamera() const override { return uiCamera; }
    engine::scene::Transform* ActiveScreenParent() const override { return activeScreenParent; }
    float CanvasScaleFactor() const override { return 1.f; }

    std::vector<StateRequest> states;
    LevelContentType levelKind = LevelContentType::None;
    bool segmentCompleted = false;
    bool hasSegment = true;
    FinalConnectorsList finals;
    engine::scene::Ref<BaseConnector> initConnector;
    engine::Event<> segmentComplete;
    // Null unless a test sets them.
    engine::render::Camera* gameCamera = nullptr;
    engine::scene::Transform* gameRoot = nullptr;
    engine::scene::SceneObject* levelObject = nullptr;
    engine::scene::Transform* tutorialTextRoot = nullptr;
    engine::render::Camera* uiCamera = nullptr;
    engine::scene::Transform* activeScreenParent = nullptr;
};

// The skins record their selection in it.
struct FakeRewardsPool : Modules::UiKit::IRewardsPool {
    void SetSelectedItem(const std::string&, const std::string&) override {}
    int GetSkinUnlockPrice(const std::string&) override { return 0; }
};

// One raise of OnWaterRouteUpdated.
struct RouteUpdate {
    // The three pointers are kept as the event passed them. `pipes` is not a snapshot: reading it
    // later shows the list as it is then.
    BaseConnector* hoseEnd;
    const PipesController::PipeList* pipes;
    BaseConnector* cutOff;
};

class PuzzleWorld : public ::testing::Test {
protected:
    // A fixture that overrides this must call it first, as later building relies on the services
    // and skins set here.
    void SetUp() override {
        store = engine::platform::Preferences::UseMemory();
        auto& container = Vexo::Services::ServicesHub::Instance().Container();
        namespace Ioc = Modules::Trellon::Ioc;
        // Registers the fixture's own instance, so the test and the puzzle code talk to one
        // object.
        Ioc::AddSingletonService<FakeVibration, Vexo::Services::IVibrationService>(container, vibration);
        Ioc::AddSingletonService<FakeSounds, Vexo::Services::ISoundsService>(container, sounds);
        Ioc::AddSingletonService<FakeHost, IPuzzleHost>(container, host);
        // This service is set through the static Services class instead of the hub's container,
        // and the fixture keeps no pointer to it.
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::IRewardsPool, FakeRewardsPool>(
            std::make_shared<FakeRewardsPool>());
        AddConnectorSkins(Sprocklet::Upgrade::ConnectorType::Default, "Default");
    }
    // The preferences backend is set statically, not per fixture, so it is taken out again to keep
    // one test's store from reaching the next.
    void TearDown() override { engine::platform::Preferences::SetBackend(nullptr); }

    // An inactive segment root: build under it, then Activate() so its pipes wake as a template instance does.
    SceneObject& Segment() {
        // Created on first use and then reused, so all builders share one root. It is made
        // inactive before it has children, which keeps components added below it from waking
        // half-built.
        if (!segment) {
            segment = &SceneObject::Create("Segment");
            segment->SetActive(false);
        }
        return *segment;
    }
    void Activate() { Segment().SetActive(true); }

    // A pipe at `position` with one rigid joint (a 1 x 1 x 1 trigger box) per slot offset.
    template <class P = Pipe>
    P& AddPipe(SceneObject& parent, const std::string& name, Vector3 position, std::vector<Vector3> slots) {
        // Builds pipe, slot and joint as three nested objects. Positions are local: a pipe at x =
        // 50 with a slot offset of 3 has that joint at x = 53 when the parent sits at the origin.
        SceneObject& object = parent.CreateChild(name);
        object.GetTransform().SetLocalPosition(position);
        P& pipe = object.AddComponent<P>();
        for (size_t i = 0; i < slots.size(); ++i) {
            SceneObject& slot = object.CreateChild(name + "_slot" + std::to_string(i));
            slot.GetTransform().SetLocalPosition(slots[i]);
            SceneObject& joint = slot.CreateChild(name + "_joint" + std::to_string(i));
            auto& box = joint.AddComponent<engine::physics3d::BoxCollider>();
            box.SetIsTrigger(true);
            box.SetSize({1.f, 1.f, 1.f});
            joint.AddComponent<PipeConnector>();
            // The list takes the slot's transform, not the joint's; the connector sits one level
            // below. Slot order gives the joint index used by Joint, Join and Cut.
            pipe.conections.emplace_back(&slot.GetTransform());
        }
        return pipe;
    }
    template <class P = Pipe>
    P& AddPipe(const std::string& name, Vector3 position, std::vector<Vector3> slots) {
        return AddPipe<P>(Segment(), name, position, std::move(slots));
    }

    // A slot holding a hose connector (with an authored mesh below it, as templates have).
    HoseConnector& AddHoseSlot(Pipe& pipe, const std::string& name, bool movable) {
        // The slot gets no position or collider, so both ends of a hose start at the pipe's own
        // origin.
        SceneObject& slot = pipe.GetSceneObject().CreateChild(name + "_slot");
        SceneObject& end = slot.CreateChild(name);
        auto& hose = end.AddComponent<HoseConnector>();
        hose.isMovableConnector = movable;
        end.CreateChild("authored_skin").CreateChild("mesh").AddComponent<engine::render::MeshRenderer>();
        pipe.conections.emplace_back(&slot.GetTransform());
        return hose;
    }

    // A draggable hose with a fixed socket end and a free end, and its rope.
    CorrugatedHose& AddHose(const std::string& name) {
        // Placed at y = -20 with no ordinary slots, so its only joints are the two ends added
        // below: the fixed one at index 0 and the free one at index 1.
        auto& hose = AddPipe<CorrugatedHose>(name, {0.f, -20.f, 0.f}, {});
        hose.elasticRopeController = &hose.GetSceneObject().AddComponent<ElasticRopeController>();
        AddHoseSlot(hose, name + "_fixed", false);
        hose.SetFreeConnector(&AddHoseSlot(hose, name + "_free", true));
        return hose;
    }

    // Connector skin templates named "<movable|static>_<skin>", each with a renderer below a skin object,
    // in place of the game's own skins of that type.
    void AddConnectorSkins(Sprocklet::Upgrade::ConnectorType type, const std::string& skin) {
        // Both variants are set for the type, since a hose has a movable and a static end.
        auto data = Sprocklet::Data::DataHub::Instance()->Connectors();
        data->_connectorsMovable.Set(type, MakeSkin("movable_" + skin));
        data->_connectorsStatic.Set(type, MakeSkin("static_" + skin));
    }

    PipesController& AddController() {
        auto& controller = Segment().AddComponent<PipesController>();
        // The handler captures the fixture, and its global owner does not tie it to the fixture's
        // lifetime, so the controller must raise nothing once the fixture is gone. Updates are
        // kept in the order raised.
        controller.OnWaterRouteUpdated.Add(
            engine::Owner::Global(), [this](BaseConnector* h, const PipesController::PipeList* p, BaseConnector* c) {
                updates.push_back({h, p, c});
            });
        return controller;
    }

    // Reads Connectors, while the builders above only fill `conections`, so use this, Join and Cut
    // after the pipes have woken. An index out of range throws.
    static BaseConnector& Joint(const Pipe& pipe, size_t i = 0) { return *pipe.Connectors.at(i).Get(); }
    // Joins p's joint i to q's joint k by hand (no contacts), as a join leaves them.
    static void Join(Pipe& p, size_t i, Pipe& q, size_t k) {
        BaseConnector& a = Joint(p, i);
        BaseConnector& b = Joint(q, k);
        a.isConnected = b.isConnected = true;
        p.NearPipes.emplace_back(&q);
        // Each pipe is keyed by the other pipe's joint, not its own. Join(src, 1, valve, 0) files
        // valve under valve's joint 0 in src, and src under src's joint 1 in valve. Both sides
        // must be written, or a walk could cross the join one way only.
        p.connectorsInfo.Add(&b, &q);
        q.NearPipes.emplace_back(&p);
        q.connectorsInfo.Add(&a, &p);
    }
    // The joins of p's joint i, as a separation leaves them.
    static void Cut(Pipe& p, size_t i, Pipe& q, size_t k) {
        // Undoes one Join and needs the same pipes and joint indices.
        Joint(p, i).isConnected = Joint(q, k).isConnected = false;
        // The two pipes must be joined, because erase needs an iterator to a real element. Only
        // the first match goes, so pipes joined at two joints remain neighbours after one Cut.
        p.NearPipes.erase(std::find(p.NearPipes.begin(), p.NearPipes.end(), engine::scene::Ref<Pipe>(&q)));
        q.NearPipes.erase(std::find(q.NearPipes.begin(), q.NearPipes.end(), engine::scene::Ref<Pipe>(&p)));
        p.connectorsInfo.Remove(&Joint(q, k));
        q.connectorsInfo.Remove(&Joint(p, i));
    }

    void Step(int frames = 1, float dt = 1.f / 60.f) { world.Step(frames, dt); }

    // Declared first, so it is constructed before the other members of this class and destroyed
    // after them.
    engine::testing::World world;
    std::shared_ptr<engine::platform::MemoryPreferencesBackend> store;
    std::shared_ptr<FakeVibration> vibration = std::make_shared<FakeVibration>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    std::vector<RouteUpdate> updates;

private:
    static Sprocklet::Data::Blueprint MakeSkin(const std::string& name) {
        // Created detached, so the template is no part of the segment and is kept alive by the
        // returned pointer.
        std::shared_ptr<SceneObject> skin = SceneObject::CreateDetached(name);
        skin->AddComponent<HoseConnectorTweener>();
        skin->CreateChild("mesh").AddComponent<engine::render::MeshRenderer>();
        return skin;
    }

    // Does not own the object; null until Segment() is first called.
    SceneObject* segment = nullptr;
};

// These registrations name the interface each fake serves, and must match the pairs used in SetUp.
ENGINE_REGISTER_TYPE_INLINE(FakeVibration) {
    r.Interface<Vexo::Services::IVibrationService>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeSounds) {
    r.Interface<Vexo::Services::ISoundsService>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeRewardsPool) {
    r.Interface<Modules::UiKit::IRewardsPool>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeHost) {
    r.Interface<Sprocklet::Pipes::IPuzzleHost>();
}

}  // namespace PuzzleTest
