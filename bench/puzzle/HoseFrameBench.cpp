// One engine frame of a hose segment: three hoses (ropes, tube meshes, flow views with their particle
// systems emitting) filled from one source, two plugged into their target pipes, the third's free end
// dragged in a circle by a scripted pointer. A frame is 1/60 s with exactly one physics step; nothing
// is drawn. BM_HoseFrameRopes runs only the three ropes' physics step and frame update on the same
// segment: the rope's share of the frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/testing/World.h"
#include "puzzle/Route/WaterEffectController.h"
#include "tests/puzzle/HoseSegment.h"
#include "tests/puzzle/TouchWorld.h"

namespace {

using namespace PuzzleTest;
using engine::Vector2;
using engine::Vector3;
using engine::scene::SceneObject;

constexpr float FrameTime = 1.f / 60.f;

// The puzzle world of the tests (fakes of the hub's services, a game camera, an input service to
// script), without the test framework.
class HoseFrame {
public:
    HoseFrame() {
        engine::Log::SetConsoleEnabled(false);
        engine::Time::SetFixedDeltaTime(FrameTime);
        store = engine::platform::Preferences::UseMemory();
        auto& container = Vexo::Services::ServicesHub::Instance().Container();
        namespace Ioc = Modules::Trellon::Ioc;
        Ioc::AddSingletonService<FakeVibration, Vexo::Services::IVibrationService>(container, vibration);
        Ioc::AddSingletonService<FakeSounds, Vexo::Services::ISoundsService>(container, sounds);
        Ioc::AddSingletonService<FakeHost, IPuzzleHost>(container, host);
        Ioc::AddSingletonService<FakeInput, IInputService>(container, input);
        Ioc::AddSingletonService<FakeAssets, Vexo::Services::IAssetServices>(container, assets);
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::IRewardsPool, FakeRewardsPool>(
            std::make_shared<FakeRewardsPool>());
        auto connectors = Sprocklet::Data::DataHub::Instance()->Connectors();
        connectors->_connectorsMovable.Add(Sprocklet::Upgrade::ConnectorType::Default, Skin("movable"));
        connectors->_connectorsStatic.Add(Sprocklet::Upgrade::ConnectorType::Default, Skin("static"));

        SceneObject& cameraObject = SceneObject::Create("GameCamera");
        cameraObject.GetTransform().SetPosition({0.f, 0.f, -10.f});
        camera = &cameraObject.AddComponent<engine::render::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(15.f);
        host->gameCamera = camera;

        SceneObject& segment = SceneObject::Create("Segment");
        segment.SetActive(false);
        parts = hose_segment::BuildHoseSegment(segment, 3);
        segment.SetActive(true);
        auto& controller = segment.AddComponent<Sprocklet::Pipes::PipesController>();
        auto& solver = segment.AddComponent<Sprocklet::Pipes::WaterEffectController>();
        solver.Initialize(&controller, parts.start, &host->finals, false, false);
        controller.Initialize();
        world.Advance(2.0, FrameTime);  // the hoses fill and their free ends spout

        for (size_t i = 1; i < 3; ++i) PlugIn(i);
        world.Advance(3.0, FrameTime);  // the targets fill; the plugged-in ends pulse

        const HoseParts& dragged = parts.hoses[0];
        const Vector3 end = dragged.handler->GetTransform().Position();
        press = Screen(end);
        input->down.Raise(PointerEventData{press, press});
        centre = end + Vector3(2.f, -2.f, 0.f);
    }
    ~HoseFrame() {
        engine::platform::Preferences::SetBackend(nullptr);
        engine::Log::SetConsoleEnabled(true);
    }

    // One scripted pointer move along the circle, then one engine frame.
    void Frame(int n) {
        const float a = static_cast<float>(n) * 0.05f;
        const Vector3 at = centre + Vector3(std::cos(a), std::sin(a), 0.f) * 2.f;
        input->drag.Raise(PointerEventData{Screen(at), press});
        world.Step(1, FrameTime);
    }

    engine::testing::World world;
    HoseSegmentParts parts;

private:
    static Sprocklet::Data::Blueprint Skin(const std::string& name) {
        std::shared_ptr<SceneObject> skin = SceneObject::CreateDetached(name);
        skin->AddComponent<HoseConnectorTweener>();
        skin->CreateChild("mesh").AddComponent<engine::render::MeshRenderer>();
        return skin;
    }
    Vector2 Screen(const Vector3& world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Drags hose i's free end onto its target's socket and lets the plug-in run.
    void PlugIn(size_t i) {
        const HoseParts& h = parts.hoses[i];
        const Vector3 end = h.handler->GetTransform().Position();
        const Vector3 socket = parts.targetSockets[i]->GetTransform().Position();
        h.handler->OnFingerTouch({end.x, end.y});
        h.handler->OnFingerDrag({socket.x, socket.y});
        world.Step(60, FrameTime);
        h.handler->OnFingerTouchEnd();
        world.Advance(0.7, FrameTime);
    }

    std::shared_ptr<engine::platform::MemoryPreferencesBackend> store;
    std::shared_ptr<FakeVibration> vibration = std::make_shared<FakeVibration>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();
    std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
    std::shared_ptr<FakeInput> input = std::make_shared<FakeInput>();
    std::shared_ptr<FakeAssets> assets = std::make_shared<FakeAssets>();
    engine::render::Camera* camera = nullptr;
    Vector2 press;
    Vector3 centre;
};

void BM_HoseFrame(benchmark::State& state) {
    HoseFrame frame;
    int n = 0;
    for (auto _ : state) frame.Frame(++n);
    if (!frame.parts.hoses[0].handler->IsDragging()) state.SkipWithError("the scripted pointer dropped the hose");
    for (size_t i = 1; i < 3; ++i)
        if (!frame.parts.targets[i]->HasActiveWaterFlow()) state.SkipWithError("a target pipe was not filled");
    int particles = 0;
    for (const HoseParts& h : frame.parts.hoses)
        for (const auto* system : h.particles) particles += static_cast<int>(system->Particles().size());
    state.counters["particles"] = particles;
}
BENCHMARK(BM_HoseFrame)->Unit(benchmark::kMicrosecond);

void BM_HoseFrameRopes(benchmark::State& state) {
    HoseFrame frame;
    for (auto _ : state)
        for (const HoseParts& h : frame.parts.hoses) {
            h.rope->UpdateSelf();
            h.rope->UpdateSpline();
        }
}
BENCHMARK(BM_HoseFrameRopes)->Unit(benchmark::kMicrosecond);

}  // namespace
