/*
 * Times physics steps, scene building and point queries, mostly through the engine's components
 * and Simulate calls. The droplet scene is built twice with the same geometry, once from scene
 * objects and once directly in Box2D, so the gap between the two rows is the engine's overhead; a
 * change to one scene has to be made in the other too. Scene setup and the settling steps run
 * before the timed loop, except in the body-adding benchmark, where building the scene is what is
 * measured.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Time.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

using namespace engine;
using engine::scene::SceneObject;

namespace {

// 500 droplets raining into a funnel of static polygons over a floor; one fixed step per iteration.
void BM_Droplets500FixedStep(benchmark::State& state) {
    testing::World world;
    auto wall = [](std::vector<Vector2> points) {
        SceneObject::Create("wall").AddComponent<physics2d::PolygonCollider2D>().SetPoints(std::move(points));
    };
    // The two slopes leave an opening from x = -0.5 to 0.5, one unit wide against a droplet
    // diameter of 0.24. The third polygon is the floor, with its top at y = -5.
    wall({{-6.f, 4.f}, {-0.5f, 0.f}, {-0.5f, -0.3f}, {-6.f, 3.7f}});
    wall({{0.5f, 0.f}, {6.f, 4.f}, {6.f, 3.7f}, {0.5f, -0.3f}});
    wall({{-6.f, -6.f}, {6.f, -6.f}, {6.f, -5.f}, {-6.f, -5.f}});
    for (int i = 0; i < 500; ++i) {
        SceneObject& o = SceneObject::Create("droplet");
        // The droplets start in 20 columns and 25 rows, 0.4 apart, which is more than their 0.24
        // diameter, so none overlap at the start. For example, i = 43 is column 3, row 2, at
        // (-2.8, 5.8).
        o.GetTransform().SetPosition(
            {-4.f + 0.4f * static_cast<float>(i % 20), 5.f + 0.4f * static_cast<float>(i / 20), 0.f});
        o.AddComponent<physics2d::CircleCollider2D>().SetRadius(0.12f);
        o.AddComponent<physics2d::Rigidbody2D>().SetLinearDrag(0.2f);
    }
    for (int i = 0; i < 60; ++i) physics2d::Physics2D::Simulate(Time::FixedDeltaTime());  // settle into flow
    for (auto _ : state) physics2d::Physics2D::Simulate(Time::FixedDeltaTime());
}
BENCHMARK(BM_Droplets500FixedStep)->Unit(benchmark::kMicrosecond);

// The same scene in a plain Box2D world with the engine's solver settings: the baseline the engine's
// own per-step work is measured against.
void BM_Droplets500FixedStepPlainBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0.f, -9.81f));
    b2BodyDef groundDef;
    // A default body definition gives a static body at the origin, so the wall points below serve
    // directly as world coordinates.
    b2Body* ground = world.CreateBody(&groundDef);
    auto wall = [&](std::vector<b2Vec2> points) {
        b2PolygonShape shape;
        shape.Set(points.data(), static_cast<int32>(points.size()));
        b2FixtureDef def;
        def.shape = &shape;
        def.friction = 0.4f;
        // CreateFixture clones the shape, so the local polygon may go out of scope when the lambda
        // returns.
        ground->CreateFixture(&def);
    };
    wall({{-6.f, 4.f}, {-0.5f, 0.f}, {-0.5f, -0.3f}, {-6.f, 3.7f}});
    wall({{0.5f, 0.f}, {6.f, 4.f}, {6.f, 3.7f}, {0.5f, -0.3f}});
    wall({{-6.f, -6.f}, {6.f, -6.f}, {6.f, -5.f}, {-6.f, -5.f}});
    for (int i = 0; i < 500; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(-4.f + 0.4f * static_cast<float>(i % 20), 5.f + 0.4f * static_cast<float>(i / 20));
        def.linearDamping = 0.2f;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.12f;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.f;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
    }
    const float dt = Time::FixedDeltaTime();
    // The arguments are 8 velocity and 3 position iterations. The 60 untimed steps match the
    // engine benchmark's warm-up, so both loops start timing at the same stage of the fall.
    for (int i = 0; i < 60; ++i) world.Step(dt, 8, 3);
    for (auto _ : state) world.Step(dt, 8, 3);
}
BENCHMARK(BM_Droplets500FixedStepPlainBox2D)->Unit(benchmark::kMicrosecond);

// 300 trigger boxes without bodies moved every step (tweened joints), their pairs diffed.
// Goal: at most 0.15 ms per step in a Release build.
void BM_MovingTriggerBoxes300(benchmark::State& state) {
    testing::World world;
    std::vector<scene::Transform*> boxes;
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = SceneObject::Create("joint");
        o.GetTransform().SetPosition({static_cast<float>(i % 30), static_cast<float>(i / 30), 0.f});
        o.AddComponent<physics3d::BoxCollider>().SetIsTrigger(true);
        boxes.push_back(&o.GetTransform());
    }
    float t = 0.f;
    for (auto _ : state) {
        t += 0.1f;
        // Neighbours in a row swing 0.6 units with phases one radian apart, so the distance
        // between their centres varies from about 0.42 to 1.58 rather than the row moving as one
        // block. This keeps the set of overlapping pairs changing.
        for (size_t i = 0; i < boxes.size(); ++i)
            boxes[i]->SetPosition({static_cast<float>(i % 30) + 0.6f * std::sin(t + static_cast<float>(i)),
                                   static_cast<float>(i / 30), 0.f});
        physics3d::Physics::Simulate(Time::FixedDeltaTime());
    }
}
BENCHMARK(BM_MovingTriggerBoxes300)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

void PerItem(benchmark::State& state, std::int64_t items) {
    // The rate flag multiplies items by the iteration count and divides by the time, and the
    // invert flag turns that into time per item: 1000 items in a 2 ms iteration give 2
    // microseconds.
    state.counters["per_item"] = benchmark::Counter(
        static_cast<double>(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Adding n bodies, each with a circle collider, one object each, then the first step that takes them.
void BM_AddBodiesWithColliders(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // The world is held by pointer so that it can be destroyed inside the paused section,
        // before the next pass builds its own.
        auto world = std::make_unique<testing::World>();
        for (int i = 0; i < n; ++i) {
            SceneObject& o = SceneObject::Create("body");
            // Rows of 100 at unit spacing with radius 0.3 keep the circles apart, so contacts add
            // nothing to the step. For example, i = 250 sits at (50, 2).
            o.GetTransform().SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0.f});
            o.AddComponent<physics2d::CircleCollider2D>().SetRadius(0.3f);
            o.AddComponent<physics2d::Rigidbody2D>();
        }
        physics2d::Physics2D::Simulate(Time::FixedDeltaTime());
        state.PauseTiming();  // tearing the world down is not the subject
        world.reset();
        state.ResumeTiming();
    }
    PerItem(state, state.range(0));
}
BENCHMARK(BM_AddBodiesWithColliders)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One point query among n static colliders on a grid (the UI and the puzzle ask such between frames).
void BM_OverlapPointAmong(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    testing::World world;
    for (int i = 0; i < n; ++i) {
        SceneObject& o = SceneObject::Create("cell");
        o.GetTransform().SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0.f});
        o.AddComponent<physics2d::CircleCollider2D>().SetRadius(0.3f);
    }
    int k = 0;
    for (auto _ : state) {
        // Queries walk the grid centres row by row, plus one row past a full grid, so hits and
        // misses are both measured. With n = 1000 the rows run from 0 to 10, and row 10 is empty.
        const float x = static_cast<float>(k % 100), y = static_cast<float>((k / 100) % (n / 100 + 1));
        benchmark::DoNotOptimize(physics2d::Physics2D::OverlapPoint({x, y}));
        ++k;
    }
    state.counters["colliders"] = n;
}
BENCHMARK(BM_OverlapPointAmong)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
