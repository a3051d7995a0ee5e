// The free-look tap: the ray cast through the pointer into a world of 500 box colliders and the walk
// from the hits to a target. Reports the allocations per tap, which should be none: the hits go into
// one static buffer.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "builder/Camera/CustomBuilderFreeLookCameraController.h"
#include "builder/Decor/BuilderFreeLookTarget.h"
#include "builder/World/BuilderController.h"
#include "engine/core/base/Log.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace Modules::UiKit::Builder;
using engine::Vector3;
using engine::scene::SceneObject;

// 500 colliders on a 25 x 20 grid of houses, each with its target on the collider's parent; under the
// screen centre `stacked` of them stand in a column along the view ray.
struct TapWorld {
    explicit TapWorld(int stacked) {
        auto& root = SceneObject::Create("World");
        root.SetActive(false);
        auto& cameraObject = root.CreateChild("Camera");
        cameraObject.GetTransform().SetPositionAndRotation({0.f, 20.f, 0.f}, engine::Quaternion::Euler(90.f, 0.f, 0.f));
        camera = &cameraObject.AddComponent<engine::render::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(1.6f);
        camera->SetAspect(1.f);
        root.AddComponent<BuilderController>().fairCamera = camera;
        for (int i = 0; i < 500; ++i) {
            auto& house = root.CreateChild("House");
            auto& target = house.AddComponent<BuilderFreeLookTarget>();
            target.anchor = &house.GetTransform();
            const bool inStack = i < stacked;
            const Vector3 at =
                inStack ? Vector3(0.f, static_cast<float>(i) * 0.5f, 0.f)
                        : Vector3(static_cast<float>(i % 25) * 3.f + 5.f, 0.f, static_cast<float>(i / 25) * 3.f + 5.f);
            house.GetTransform().SetPosition(at);
            house.CreateChild("Walls").AddComponent<engine::physics3d::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
        }
        freeLook = &root.AddComponent<CustomBuilderFreeLookCameraController>();
        root.SetActive(true);
        world.Step(1, 0.01f);
        const Vector3 centre = camera->ViewportToScreenPoint({0.5f, 0.5f, 0.f});
        engine::input::InputEvent move;
        move.kind = engine::input::InputEvent::Kind::PointerMove;
        move.position = {centre.x, centre.y};
        engine::input::Input::Apply({move});
    }

    engine::CaptureLog quiet;  // the world runs without a builder service
    engine::testing::World world;
    engine::render::Camera* camera = nullptr;
    CustomBuilderFreeLookCameraController* freeLook = nullptr;
};

void Tap(benchmark::State& state) {
    TapWorld tap(static_cast<int>(state.range(0)));
    if ((tap.freeLook->RaycastLookTarget() != nullptr) != (state.range(0) > 0)) {
        state.SkipWithError("the tap found the wrong target");
        return;
    }
    const long before = allocations.load();
    long taps = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tap.freeLook->RaycastLookTarget());
        ++taps;
    }
    state.counters["allocs_per_tap"] = static_cast<double>(allocations.load() - before) / static_cast<double>(taps);
}
// No collider under the finger, one, and a column of 40 (only the first 16 hits are kept).
BENCHMARK(Tap)->Arg(0)->Arg(1)->Arg(40);

}  // namespace
