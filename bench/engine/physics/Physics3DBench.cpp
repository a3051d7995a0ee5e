// 3D rigid bodies: n spheres settling on a floor, one fixed step per iteration. The per-body cost
// should stay flat as n grows (the engine's own per-step work must not be bodies x colliders).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/base/Time.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

using namespace engine;
using engine::scene::SceneObject;

namespace {

void BM_Spheres3DFixedStep(benchmark::State& state) {
    testing::World world;
    const int n = static_cast<int>(state.range(0));
    // One layer on a square grid whatever n, so each body meets the same contacts and only the
    // engine's own work could make the per-body figure grow.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const float extent = 1.1f * static_cast<float>(side);
    SceneObject& floor = SceneObject::Create("floor");
    floor.GetTransform().SetPosition({0.f, -1.f, 0.f});
    floor.AddComponent<physics3d::BoxCollider>().SetSize({extent + 4.f, 1.f, extent + 4.f});
    for (int i = 0; i < n; ++i) {
        SceneObject& o = SceneObject::Create("ball");
        o.GetTransform().SetPosition({-0.5f * extent + 1.1f * static_cast<float>(i % side), 0.5f,
                                      -0.5f * extent + 1.1f * static_cast<float>(i / side)});
        o.AddComponent<physics3d::SphereCollider>().SetRadius(0.5f);
        o.AddComponent<physics3d::Rigidbody>();
    }
    for (int i = 0; i < 30; ++i) physics3d::Physics::Simulate(Time::FixedDeltaTime());
    for (auto _ : state) physics3d::Physics::Simulate(Time::FixedDeltaTime());
    state.counters["per_body"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Spheres3DFixedStep)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

// The same layout in a plain Bullet world (each sphere in a compound, as the engine builds bodies):
// the baseline the engine's own per-step work is measured against.
void BM_Spheres3DFixedStepPlainBullet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
    const float extent = 1.1f * static_cast<float>(side);
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0.f, -9.81f, 0.f));
    btBoxShape floorShape(btVector3(0.5f * (extent + 4.f), 0.5f, 0.5f * (extent + 4.f)));
    btCollisionObject floor;
    floor.setCollisionShape(&floorShape);
    floor.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0.f, -1.f, 0.f)));
    world.addCollisionObject(&floor, btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    btSphereShape sphere(0.5f);
    std::vector<std::unique_ptr<btCompoundShape>> compounds;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < n; ++i) {
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(btTransform::getIdentity(), &sphere);
        btVector3 inertia;
        compound->calculateLocalInertia(1.f, inertia);
        auto motion = std::make_unique<btDefaultMotionState>(btTransform(
            btQuaternion::getIdentity(), btVector3(-0.5f * extent + 1.1f * static_cast<float>(i % side), 0.5f,
                                                   -0.5f * extent + 1.1f * static_cast<float>(i / side))));
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(1.f, motion.get(), compound.get(), inertia));
        world.addRigidBody(body.get());
        compounds.push_back(std::move(compound));
        motions.push_back(std::move(motion));
        bodies.push_back(std::move(body));
    }
    for (int i = 0; i < 30; ++i) world.stepSimulation(Time::FixedDeltaTime(), 0);
    for (auto _ : state) world.stepSimulation(Time::FixedDeltaTime(), 0);
    for (auto& body : bodies) world.removeRigidBody(body.get());
    world.removeCollisionObject(&floor);
    state.counters["per_body"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Spheres3DFixedStepPlainBullet)->Arg(100)->Arg(400)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
