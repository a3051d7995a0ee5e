#pragma once
// ParticleSystem: particles simulated on the CPU once per frame in the animation phase, while the
// component is live. Play / Stop / Pause / Clear / Restart act on this system and, with
// withChildren, on every particle system below it. Stopping with StopEmitting ends emission and lets
// the live particles run out their lives; StopEmittingAndClear also removes them. Live particles are
// read and written back through caller buffers (GetParticles / SetParticles).
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/ParticleModules.h"
#include "engine/render/ParticleQueries.h"
#include "engine/render/ParticleTypes.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine::render {

class ParticleSystem : public scene::Cloneable<ParticleSystem> {
    ENGINE_TYPE_FRIEND(ParticleSystem);

public:
    ParticleSystem() = default;
    // Copies the settings; the copy starts stopped and empty.
    ParticleSystem(const ParticleSystem& other);

    MainModule& Main() { return main_; }
    const MainModule& Main() const { return main_; }
    EmissionModule& Emission() { return emission_; }
    ShapeModule& Shape() { return shape_; }
    ColorOverLifetimeModule& ColorOverLifetime() { return colorOverLifetime_; }
    SizeOverLifetimeModule& SizeOverLifetime() { return sizeOverLifetime_; }
    CollisionModule& Collision() { return collision_; }
    TriggerModule& Trigger() { return trigger_; }

    // From stopped: starts a new cycle at time 0 (prewarmed when asked). From paused: resumes.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    // Removes every live particle; the play state is unchanged.
    void Clear(bool withChildren = true);
    // Stops, clears and plays again from time 0.
    void Restart(bool withChildren = true);
    // Emits `count` particles now from the shape with the start values, whatever the play state.
    void Emit(int count);
    // Fast-forwards `seconds` (from time 0 and empty when restart) and leaves the system paused.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);

    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    bool IsEmitting() const { return state_ == State::Playing && emitting_; }
    // Stopped and without particles.
    bool IsStopped() const { return state_ == State::Stopped && particles_.empty(); }
    // Emitting or with live particles (children too when asked).
    bool IsAlive(bool withChildren = true) const;
    // Seconds into the current cycle.
    float Time() const { return time_; }
    void SetTime(float seconds);
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // A fixed seed makes every play of the system draw the same values; by default each play
    // seeds itself from the global random generator.
    void SetRandomSeed(uint32_t seed);
    bool UseAutoRandomSeed() const { return useAutoRandomSeed_; }
    void SetUseAutoRandomSeed(bool automatic) { useAutoRandomSeed_ = automatic; }

    // Copies up to out.size() live particles (from `offset`) into the caller's buffer; answers how many.
    int GetParticles(std::span<Particle> out, int offset = 0) const;
    // Writes `size` particles of `in` (all when -1) over the live particles from `offset`; particles
    // past the written range stay. Writing past the live count adds particles (up to maxParticles).
    // A particle written with no remaining lifetime dies at the next step.
    void SetParticles(std::span<const Particle> in, int size = -1, int offset = 0);
    // The colour and size a particle is drawn with now (start values times the over-lifetime modules).
    Color GetCurrentColor(const Particle& particle) const;
    float GetCurrentSize(const Particle& particle) const;

    // The collisions of the last step with `other` (events replace the buffer's content).
    int GetCollisionEvents(const scene::SceneObject& other, std::vector<ParticleCollisionEvent>& out) const;
    // The largest number of events any one object got in the last step.
    int GetSafeCollisionEventSize() const;
    // Inside OnParticleTrigger: the particles the trigger module recorded in this step for `type`
    // (actions set to Callback); empty outside the callback.
    int GetTriggerParticles(ParticleSystemTriggerEventType type, std::vector<Particle>& out) const;
    // Writes modified copies back over the recorded particles, in the order they were got.
    void SetTriggerParticles(ParticleSystemTriggerEventType type, std::span<const Particle> in);

    // The run's collider queries for collisions in World mode and for triggers (null: none).
    static void SetQueries(std::shared_ptr<IParticleColliderQueries> queries);
    static IParticleColliderQueries* Queries();
    // One simulation step of `dt` seconds (already scaled by the simulation speed). The frame loop calls it.
    void Step(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(scene::Remapper& remapper) override;

private:
    enum class State { Stopped, Playing, Paused };
    struct Emitted {
        Vector3 position;
        Vector3 direction;
    };
    std::vector<ParticleSystem*> Family(bool withChildren);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void ClearSelf();
    void StartCycle();
    void Age(float dt);
    void EmitFor(float dt);
    void EmitOne(float cycleT);
    Emitted SampleShape();
    void Collide(size_t index, const Vector3& from);
    void RunTriggers();
    void SendMessages();
    void RemoveDead();
    void RemoveAt(size_t index);
    void FinishIfDone();
    float NextFloat();
    Vector3 Gravity() const;

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    ColorOverLifetimeModule colorOverLifetime_;
    SizeOverLifetimeModule sizeOverLifetime_;
    CollisionModule collision_;
    TriggerModule trigger_;

    State state_ = State::Stopped;
    bool emitting_ = false;
    bool useAutoRandomSeed_ = true;
    bool stopActionPending_ = false;
    float time_ = 0.f;
    float delayLeft_ = 0.f;
    double emitCarry_ = 0.0;
    std::vector<int> burstCycles_;
    std::vector<Particle> particles_;
    std::vector<uint64_t> insideMask_;  // per particle: trigger slots it is inside
    uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    std::map<int, std::vector<ParticleCollisionEvent>> collisions_;  // by hit object's instance id
    std::map<int, Ref<scene::SceneObject>> collided_;
    std::map<ParticleSystemTriggerEventType, std::vector<size_t>> triggered_;
};
ENGINE_DECLARE_TYPE(ParticleSystem);

}  // namespace engine::render
