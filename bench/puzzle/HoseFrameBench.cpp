// One engine frame of a hose segment: three hoses (ropes, tube meshes, flow views with their particle
// systems emitting) filled from one source, two plugged into their target pipes, the third's free end
// dragged in a circle by a scripted pointer. A frame is 1/60 s with exactly one physics step; nothing
// is drawn. BM_HoseFrameRopes runs only the three ropes' physics step and frame update on the same
// segment, and BM_HoseFrameWithoutRopeSides the frame without the ropes' side colliders: together
// the rope's share of the frame (its own work, and the 2D physics rebuilding its sides).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Scene.h"
#include "puzzle/Network/WaterEffectController.h"
#include "tests/puzzle/HoseSegment.h"
#include "tests/puzzle/TouchWorld.h"

namespace {

using namespace PuzzleTest;
using engine::Vector2;
using engine::Vector3;

constexpr float FrameTime = 1.f / 60.f;

// The puzzle world of the tests (fakes of the hub's services, a game camera, an input service to
// script), run outside the test runner.
class HoseFrame : public TouchWorld {
public:
    HoseFrame() {
        engine::Log::SetConsoleEnabled(false);
        engine::Time::SetFixedDeltaTime(FrameTime);
        TouchWorld::SetUp();
        camera->SetOrthographicSize(15.f);

        parts = hose_segment::BuildHoseSegment(Segment(), 3);
        Activate();
        auto& controller = Segment().AddComponent<PipesController>();
        auto& solver = Segment().AddComponent<WaterEffectController>();
        solver.Initialize(&controller, parts.start, &host->finals, false, false);
        controller.Initialize();
        world.Advance(2.0, FrameTime);  // the hoses fill and their free ends spout

        for (size_t i = 1; i < 3; ++i) PlugIn(i);
        world.Advance(3.0, FrameTime);  // the targets fill; the plugged-in ends pulse

        const Vector3 end = parts.hoses[0].handler->GetTransform().Position();
        press = ScreenOf(end);
        input->down.Raise(PointerEventData{press, press});
        centre = end + Vector3(2.f, -2.f, 0.f);
    }
    ~HoseFrame() override {
        TouchWorld::TearDown();
        engine::Log::SetConsoleEnabled(true);
    }
    void TestBody() override {}

    // One scripted pointer move along the circle, then one engine frame.
    void Frame(int n) {
        const float a = static_cast<float>(n) * 0.05f;
        const Vector3 at = centre + Vector3(std::cos(a), std::sin(a), 0.f) * 2.f;
        input->drag.Raise(PointerEventData{ScreenOf(at), press});
        world.Step(1, FrameTime);
    }

    HoseSegmentParts parts;

private:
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

// The same frame with the ropes' two side edge colliders taken out.
void BM_HoseFrameWithoutRopeSides(benchmark::State& state) {
    HoseFrame frame;
    for (const HoseParts& h : frame.parts.hoses) {
        engine::scene::DestroyImmediate(h.rope->hoseColliderUpperBound.Get());
        engine::scene::DestroyImmediate(h.rope->hoseColliderLowBound.Get());
    }
    int n = 0;
    for (auto _ : state) frame.Frame(++n);
}
BENCHMARK(BM_HoseFrameWithoutRopeSides)->Unit(benchmark::kMicrosecond);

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
