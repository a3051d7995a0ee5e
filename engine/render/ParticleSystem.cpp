/*
 * Simulates particle systems on the CPU: a shared registry holds the enabled systems and the
 * collider queries, and its animation-phase hook gives each active system a scaled time step. A
 * step ages, moves and collides the existing particles, drops the dead, emits new ones, then runs
 * triggers and collision messages, whose handlers may destroy the system. insideMask_ runs
 * parallel to particles_, so code that adds, moves or removes a particle must do the same to its
 * mask. Prewarming and Simulate drive the same step outside the frame hook, in short slices.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace engine::render {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kPrewarmStep = 1.f / 30.f;
// Each slot owns one bit of the 64-bit insideMask_ entries, so this cannot grow without a wider
// mask.
constexpr size_t kMaxTriggerSlots = 64;

// The run's live particle systems, stepped in the animation phase in the order they became live.
struct ParticleWorld {
    HookId hook = 0;
    std::vector<Ref<ParticleSystem>> live;
    std::shared_ptr<IParticleColliderQueries> queries;

    ParticleWorld() {
        // The hook captures this, which is why the world cannot be copied and must remove the hook
        // in its destructor.
        hook = FrameHooks::Add(FramePhase::Animation, 0, [this] { Run(); });
    }
    ~ParticleWorld() { FrameHooks::Remove(hook); }
    ParticleWorld(const ParticleWorld&) = delete;
    ParticleWorld& operator=(const ParticleWorld&) = delete;

    void Run() {
        // A step can run handlers that enable, disable or destroy systems and so change live.
        // Iterating over a copy keeps the loop valid, and each reference is resolved again just
        // before use. A system enabled during the pass gets its first step here on the next run.
        const std::vector<Ref<ParticleSystem>> snapshot = live;
        for (const auto& ref : snapshot) {
            ParticleSystem* ps = ref.Get();
            if (!ps || !ps->IsActiveAndEnabled()) continue;
            const float dt = ps->Main().useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
            ps->Step(dt * ps->Main().simulationSpeed);
        }
        std::erase_if(live, [](const Ref<ParticleSystem>& r) { return !r; });
    }
};

float SeedFraction(uint32_t seed) {
    // Keeps the top 24 bits, which a float holds exactly, giving a value from 0 up to but not
    // including 1; 0x80000000 gives 0.5. The fraction depends only on the seed, so a particle
    // keeps the same pick from its colour and size ranges for life.
    return static_cast<float>(seed >> 8) * (1.f / 16777216.f);
}
}  // namespace

ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable(other),
      main_(other.main_),
      emission_(other.emission_),
      shape_(other.shape_),
      colorOverLifetime_(other.colorOverLifetime_),
      sizeOverLifetime_(other.sizeOverLifetime_),
      collision_(other.collision_),
      trigger_(other.trigger_),
      // A copy of a system with a fixed seed draws from the same sequence, not from the global generator.
      useAutoRandomSeed_(other.useAutoRandomSeed_),
      rng_(other.rng_) {}

void ParticleSystem::SetQueries(std::shared_ptr<IParticleColliderQueries> queries) {
    Systems::Get<ParticleWorld>().queries = std::move(queries);
}

// The pointer is borrowed from the world's shared_ptr, so it should not be kept across a
// SetQueries call. It is null before a world exists or when nothing is installed, and callers must
// check for that.
IParticleColliderQueries* ParticleSystem::Queries() {
    ParticleWorld* world = Systems::TryGet<ParticleWorld>();
    return world ? world->queries.get() : nullptr;
}

void ParticleSystem::OnEnable() {
    Systems::Get<ParticleWorld>().live.emplace_back(this);
    // Only a stopped system starts by itself; one disabled while paused or playing resumes in that
    // state.
    if (main_.playOnAwake && state_ == State::Stopped) PlaySelf();
}

void ParticleSystem::OnDisable() {
    if (ParticleWorld* world = Systems::TryGet<ParticleWorld>())
        std::erase_if(world->live, [this](const Ref<ParticleSystem>& r) { return !r || r.Get() == this; });
}

void ParticleSystem::RemapReferences(scene::Remapper& remapper) {
    remapper.Remap(trigger_.Slots());
    remapper.Remap(collision_.planes);
    remapper.Remap(shape_.skinnedMeshRenderer);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return GetSceneObject().GetComponentsInChildren<ParticleSystem>(true);
}

// ---- play state ----

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) ps->StopSelf(behavior);
}

void ParticleSystem::Pause(bool withChildren) {
    // A stopped system whose last particles are still alive is not paused, so those go on ageing.
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->state_ == State::Playing) ps->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->ClearSelf();
}

void ParticleSystem::Restart(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->StopSelf(ParticleSystemStopBehavior::StopEmittingAndClear);
        ps->PlaySelf();
    }
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* ps : Family(withChildren)) {
        if (restart) {
            // Restarting clears the particles and forces Stopped, so that the branch below begins
            // a new cycle.
            ps->ClearSelf();
            ps->state_ = State::Stopped;
        }
        // Step returns at once while paused, so the state must be Playing during the loop. A
        // paused system continues its cycle; a stopped one starts a new one.
        if (ps->state_ != State::Playing) {
            if (ps->state_ == State::Stopped) ps->StartCycle();
            ps->state_ = State::Playing;
        }
        // Long spans are cut into slices of at most 1/30 s: 0.05 s runs as 1/30 and then 1/60. The
        // simulation speed is not applied here.
        for (float left = seconds; left > 0.f; left -= kPrewarmStep) ps->Step(std::min(left, kPrewarmStep));
        ps->state_ = State::Paused;
    }
}

void ParticleSystem::PlaySelf() {
    if (state_ == State::Playing) return;
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    StartCycle();
    // Prewarming runs one full duration before the first visible frame, about 150 steps for 5
    // seconds. A start delay counts down within that time. The 1e-6 limit avoids an extra step for
    // a rounding remainder.
    if (main_.prewarm && main_.loop)
        for (float left = std::max(main_.duration, 0.f); left > 1e-6f; left -= kPrewarmStep)
            Step(std::min(left, kPrewarmStep));
}

// Particles left from an earlier cycle are kept; only the clock, emission state and burst counters
// start over.
void ParticleSystem::StartCycle() {
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0.f;
    emitCarry_ = 0.0;
    burstCycles_.assign(emission_.bursts.size(), 0);
    if (useAutoRandomSeed_) {
        rng_ = static_cast<uint64_t>(Random::Range(1, 2147483647)) * 0x9E3779B97F4A7C15ull;
        // A zero state would make the xorshift generator return zero forever.
        if (rng_ == 0) rng_ = 1;
    }
    // This must follow the seeding above, because the delay itself takes a draw.
    delayLeft_ = std::max(main_.startDelay.Evaluate(0.f, NextFloat()), 0.f);
    stopActionPending_ = true;
}

// The stop action does not run here but in FinishIfDone, during a later step that finds no
// particles left. With StopEmitting the survivors keep moving, since Step halts only for Paused.
void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    state_ = State::Stopped;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ClearSelf();
}

void ParticleSystem::ClearSelf() {
    particles_.clear();
    insideMask_.clear();
}

// Moves the clock without simulating. Bursts before the new time count as fired once, while one
// exactly at it is still due: after SetTime(2), a burst at 1 is marked and a burst at 2 is not.
void ParticleSystem::SetTime(float seconds) {
    const float duration = std::max(main_.duration, 0.f);
    time_ = Mathf::Clamp(seconds, 0.f, duration);
    burstCycles_.assign(emission_.bursts.size(), 0);
    for (size_t i = 0; i < emission_.bursts.size(); ++i)
        if (emission_.bursts[i].time < time_) burstCycles_[i] = 1;
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    auto family = const_cast<ParticleSystem*>(this)->Family(withChildren);
    return std::any_of(family.begin(), family.end(),
                       [](const ParticleSystem* ps) { return ps->IsEmitting() || !ps->particles_.empty(); });
}

// ---- particles through caller buffers ----

int ParticleSystem::GetParticles(std::span<Particle> out, int offset) const {
    if (offset < 0) offset = 0;
    const int available = ParticleCount() - offset;
    const int n = std::min(static_cast<int>(out.size()), std::max(available, 0));
    std::copy_n(particles_.begin() + offset, n, out.begin());
    return n;
}

void ParticleSystem::SetParticles(std::span<const Particle> in, int size, int offset) {
    if (size < 0 || size > static_cast<int>(in.size())) size = static_cast<int>(in.size());
    if (offset < 0) offset = 0;
    // With 3 live particles, a limit of 5, offset 2 and 4 to write, index 2 is overwritten, 3 and
    // 4 are appended and the last is dropped. An offset beyond the live count writes nothing, so
    // no gap can arise.
    for (int k = 0; k < size; ++k) {
        const size_t index = static_cast<size_t>(offset + k);
        if (index < particles_.size()) {
            particles_[index] = in[static_cast<size_t>(k)];
        } else if (index == particles_.size() && ParticleCount() < main_.maxParticles) {
            // An appended particle starts with an empty mask and so enters any trigger it already
            // overlaps. An overwritten one keeps the mask of its slot.
            particles_.push_back(in[static_cast<size_t>(k)]);
            insideMask_.push_back(0);
        } else {
            break;
        }
    }
}

Color ParticleSystem::GetCurrentColor(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetime_.enabled)
        c = c * colorOverLifetime_.color.Evaluate(p.NormalizedAge(), SeedFraction(p.randomSeed));
    return c;
}

float ParticleSystem::GetCurrentSize(const Particle& p) const {
    float s = p.startSize;
    if (sizeOverLifetime_.enabled) s *= sizeOverLifetime_.size.Evaluate(p.NormalizedAge(), SeedFraction(p.randomSeed));
    return s;
}

// ---- the step ----

void ParticleSystem::Step(float dt) {
    // Returning before the clears keeps the last step's collision events readable while paused. A
    // dt of zero still passes and runs the triggers.
    if (state_ == State::Paused || dt < 0.f) return;
    collisions_.clear();
    collided_.clear();
    triggered_.clear();
    // Ageing comes before emission, so a new particle is first moved in the following step, though
    // this step's triggers already see it.
    Age(dt);
    RemoveDead();
    if (state_ == State::Playing && emitting_) EmitFor(dt);
    // Handlers called below may destroy this system; after each round the reference is tested
    // before any member is touched.
    const Ref<ParticleSystem> self(this);
    if (trigger_.enabled) RunTriggers();
    if (!self) return;
    if (collision_.enabled && collision_.sendCollisionMessages && !collided_.empty()) SendMessages();
    if (!self) return;
    triggered_.clear();  // indices are only valid until the dead are removed
    // Removes the particles that a Kill action or a handler ended during this step. FinishIfDone
    // comes last because it can destroy the object.
    RemoveDead();
    FinishIfDone();
}

Vector3 ParticleSystem::Gravity() const {
    // The fixed 0.5 takes the place of a random draw, so a ranged modifier does not jitter from
    // step to step.
    const float modifier = main_.gravityModifier.Evaluate(time_ / std::max(main_.duration, 1e-6f), 0.5f);
    if (modifier == 0.f) return Vector3::Zero();
    const Vector3 g(0.f, -kGravity * modifier, 0.f);
    return main_.simulationSpace == ParticleSystemSimulationSpace::World ? g
                                                                         : GetTransform().InverseTransformDirection(g);
}

void ParticleSystem::Age(float dt) {
    const Vector3 dv = Gravity() * dt;
    const bool collide = collision_.enabled;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.f) continue;
        const Vector3 from = p.position;
        // Velocity is updated before position, so the move already uses the new speed. From rest
        // with modifier 1 and dt 0.1, the speed becomes 0.981 downwards and the particle falls
        // 0.0981.
        p.velocity += dv;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        if (collide) Collide(i, from);
    }
}

void ParticleSystem::RemoveDead() {
    // Survivors slide down in order, together with their masks. Lifetimes 1, 0, 2 leave two
    // particles, the third now at index 1, so indices taken earlier no longer hold.
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        if (particles_[i].remainingLifetime <= 0.f) continue;
        if (kept != i) {
            particles_[kept] = particles_[i];
            insideMask_[kept] = insideMask_[i];
        }
        ++kept;
    }
    particles_.resize(kept);
    insideMask_.resize(kept);
}

void ParticleSystem::FinishIfDone() {
    // A looping system never stops emitting by itself, so it gets here only after a Stop.
    if (state_ == State::Playing && !emitting_ && particles_.empty()) state_ = State::Stopped;
    if (state_ != State::Stopped || !particles_.empty() || !stopActionPending_) return;
    // Cleared before the action so that it runs at most once per started cycle; a system that
    // never played has nothing pending.
    stopActionPending_ = false;
    if (main_.stopAction == ParticleSystemStopAction::Disable)
        GetSceneObject().SetActive(false);
    else if (main_.stopAction == ParticleSystemStopAction::Destroy && GetSceneObject().IsInScene())
        scene::Destroy(&GetSceneObject());
}

void ParticleSystem::EmitFor(float dt) {
    if (delayLeft_ > 0.f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.f) return;
        // The part of the step beyond the delay is still emitted: 0.1 s left and a step of 0.25 s
        // leave 0.15 s of emission.
        dt = -delayLeft_;
        delayLeft_ = 0.f;
    }
    // The minimum length keeps the loop below advancing; a looping cycle of length zero would
    // never use up the remaining time.
    const float duration = std::max(main_.duration, 0.05f);
    float remaining = dt;
    while (remaining > 0.f && emitting_) {
        // Steps are split at the end of the cycle. With duration 1, time 0.9 and 0.3 s to go, 0.1
        // s finishes this cycle and 0.2 s belongs to the next.
        const float step = std::min(remaining, duration - time_);
        if (emission_.enabled && step > 0.f) {
            const float rate = emission_.rateOverTime.Evaluate(time_ / duration, NextFloat());
            // Fractions of a particle carry over between steps. At 10 per second and 1/60 s steps,
            // each adds about 0.167, so one appears every sixth step; the 1e-6 catches sums that
            // rounding leaves just under a whole number.
            emitCarry_ += static_cast<double>(std::max(rate, 0.f)) * step;
            const int n = static_cast<int>(std::floor(emitCarry_ + 1e-6));
            emitCarry_ -= n;
            for (int k = 0; k < n; ++k) EmitOne(time_ / duration);
        }
        time_ += std::max(step, 0.f);
        remaining -= std::max(step, 0.f);
        if (emission_.enabled) {
            // The burst list can be edited while the system plays, so the counters are matched to
            // it here.
            if (burstCycles_.size() != emission_.bursts.size()) burstCycles_.resize(emission_.bursts.size(), 0);
            for (size_t b = 0; b < emission_.bursts.size(); ++b) {
                const Burst& burst = emission_.bursts[b];
                const float interval = std::max(burst.repeatInterval, 1e-4f);
                // One long step can fire several repeats: time 0.5, interval 0.2 and 3 cycles fall
                // due at 0.5, 0.7 and 0.9, so reaching 0.8 fires two. A cycle count of 0 or less
                // repeats until the cycle ends, and the minimum interval keeps this loop finite.
                while ((burst.cycleCount <= 0 || burstCycles_[b] < burst.cycleCount) &&
                       burst.time + burstCycles_[b] * interval <= time_ + 1e-6f) {
                    // Counted before the probability test, so a failed draw uses up its repeat
                    // instead of being tried again.
                    ++burstCycles_[b];
                    if (burst.probability < 1.f && NextFloat() >= burst.probability) continue;
                    const int count =
                        static_cast<int>(std::lround(burst.count.Evaluate(time_ / duration, NextFloat())));
                    for (int k = 0; k < count; ++k) EmitOne(time_ / duration);
                }
            }
        }
        if (time_ >= duration - 1e-6f) {
            if (main_.loop) {
                // emitCarry_ is left alone, so the emission rate stays even across the loop point.
                time_ = 0.f;
                burstCycles_.assign(emission_.bursts.size(), 0);
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
}

void ParticleSystem::Emit(int count) {
    const float cycleT = time_ / std::max(main_.duration, 0.05f);
    for (int k = 0; k < count; ++k) EmitOne(cycleT);
}

void ParticleSystem::EmitOne(float cycleT) {
    // At the limit the particle is dropped before any draw is taken.
    if (ParticleCount() >= main_.maxParticles) return;
    const Emitted e = SampleShape();
    Particle p;
    p.randomSeed = static_cast<uint32_t>(rng_ >> 16) ^ static_cast<uint32_t>(particles_.size() * 2654435761u);
    p.position = e.position;
    p.velocity = e.direction * main_.startSpeed.Evaluate(cycleT, NextFloat());
    p.startLifetime = std::max(main_.startLifetime.Evaluate(cycleT, NextFloat()), 0.f);
    p.remainingLifetime = p.startLifetime;
    p.startSize = main_.startSize.Evaluate(cycleT, NextFloat());
    p.startColor = main_.startColor.Evaluate(cycleT, NextFloat());
    p.rotation = main_.startRotation.Evaluate(cycleT, NextFloat());
    // A particle without lifetime is discarded only after its draws, so the generator has advanced
    // all the same.
    if (p.remainingLifetime <= 0.f) return;
    particles_.push_back(p);
    insideMask_.push_back(0);
}

float ParticleSystem::NextFloat() {
    // xorshift64*: cheap, reproducible per system.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    const uint64_t bits = rng_ * 0x2545F4914F6CDD1Dull;
    // The top 24 bits give a value below 1. rng_ keeps the state without the final multiplication,
    // which only scrambles the output.
    return static_cast<float>(bits >> 40) * (1.f / 16777216.f);
}

void ParticleSystem::SetRandomSeed(uint32_t seed) {
    useAutoRandomSeed_ = false;
    // Setting the lowest bit makes the number odd, and odd times odd stays odd, so even seed 0
    // gives a nonzero state.
    rng_ = (static_cast<uint64_t>(seed) << 1 | 1ull) * 0x9E3779B97F4A7C15ull;
}

// ---- collisions ----

void ParticleSystem::Collide(size_t index, const Vector3& fromLocal) {
    Particle& p = particles_[index];
    const bool local = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
    const scene::Transform& t = GetTransform();
    // Planes and collider queries work in world space, so a local particle is converted here and
    // converted back after the bounce.
    const Vector3 from = local ? t.TransformPoint(fromLocal) : fromLocal;
    const Vector3 to = local ? t.TransformPoint(p.position) : p.position;
    const Vector3 velocity = local ? t.TransformVector(p.velocity) : p.velocity;
    // The radius comes from the start size; size over lifetime does not change it.
    const float radius = std::max(p.startSize, 0.f) * 0.5f * collision_.radiusScale;

    bool hit = false;
    Vector3 centre, normal, surface;
    scene::Component* collider = nullptr;
    if (collision_.type == ParticleSystemCollisionType::Planes) {
        // A crossing fraction is at most 1, so 2 lets the first plane hit win.
        float best = 2.f;
        for (const auto& planeRef : collision_.planes) {
            const scene::Transform* plane = planeRef.Get();
            if (!plane) continue;
            const Vector3 n = plane->Up();
            const Vector3 origin = plane->Position();
            const float d0 = Vector3::Dot(from - origin, n) - radius;
            const float d1 = Vector3::Dot(to - origin, n) - radius;
            // Only a crossing from front to back counts, so a particle that starts behind a plane
            // passes freely. Distances of 0.3 before and -0.1 after give a fraction of 0.75, and
            // the test guarantees a divisor above zero.
            if (d0 < 0.f || d1 >= 0.f) continue;
            const float frac = d0 / (d0 - d1);
            if (frac >= best) continue;
            best = frac;
            hit = true;
            centre = from + (to - from) * frac;
            normal = n;
            surface = centre - n * radius;
            collider = const_cast<scene::Transform*>(plane);
        }
    } else if (const IParticleColliderQueries* q = Queries()) {
        ParticleRaycastHit h;
        if (q->Linecast(from, to, radius, collision_.collidesWith, h) && h.collider) {
            hit = true;
            normal = h.normal.Normalized();
            surface = h.point;
            centre = h.point + normal * radius;
            collider = h.collider;
        }
    }
    if (!hit) return;

    const int id = collider->GetSceneObject().GetInstanceID();
    // The event holds the world velocity from before the bounce. collided_ keeps one entry per
    // object, so many hits still lead to one message.
    collisions_[id].push_back({surface, normal, velocity, Ref<scene::Component>(collider)});
    collided_.emplace(id, Ref<scene::SceneObject>(&collider->GetSceneObject()));

    const float along = Vector3::Dot(velocity, normal);
    // Removes the speed into the surface and returns a share of it. Velocity (1, -2, 0) on an
    // upward normal with bounce 0.5 becomes (1, 1, 0), and dampen 0.1 then scales it to (0.9, 0.9,
    // 0).
    Vector3 bounced = (velocity - normal * (along * (1.f + collision_.bounce))) * (1.f - collision_.dampen);
    // The small lift leaves the particle in front of the surface, so the next step can detect a
    // crossing again.
    const Vector3 placed = centre + normal * 1e-4f;
    p.position = local ? t.InverseTransformPoint(placed) : placed;
    p.velocity = local ? t.InverseTransformVector(bounced) : bounced;
    // The loss is a share of the start lifetime, not of what remains: 0.2 of 5 seconds costs 1
    // second per hit.
    p.remainingLifetime -= p.startLifetime * collision_.lifetimeLoss;
}

int ParticleSystem::GetCollisionEvents(const scene::SceneObject& other,
                                       std::vector<ParticleCollisionEvent>& out) const {
    auto it = collisions_.find(other.GetInstanceID());
    if (it == collisions_.end()) {
        out.clear();
        return 0;
    }
    out = it->second;
    return static_cast<int>(out.size());
}

int ParticleSystem::GetSafeCollisionEventSize() const {
    size_t n = 0;
    for (const auto& [id, events] : collisions_) n = std::max(n, events.size());
    return static_cast<int>(n);
}

void ParticleSystem::SendMessages() {
    scene::Runtime* runtime = scene::Runtime::TryCurrent();
    if (!runtime) return;
    const Ref<ParticleSystem> self(this);
    // A handler may step this system again, which clears collided_, so the loop runs over a copy.
    const auto targets = collided_;
    for (const auto& [id, ref] : targets) {
        scene::SceneObject* other = ref.Get();
        if (!self) return;
        if (!other) continue;
        Ref<scene::SceneObject> mine(&GetSceneObject());
        runtime->SendToLive(*other, "OnParticleCollision", [&](scene::Component& c) {
            if (auto* h = dynamic_cast<IParticleCollisionHandler*>(&c); h && mine) h->OnParticleCollision(*mine);
        });
        // The first round of handlers may have destroyed either object, so both are checked before
        // the system's own side is told.
        if (!self || !ref) continue;
        runtime->SendToLive(GetSceneObject(), "OnParticleCollision", [&](scene::Component& c) {
            if (auto* h = dynamic_cast<IParticleCollisionHandler*>(&c); h && ref) h->OnParticleCollision(*ref);
        });
    }
}

// ---- triggers ----

void ParticleSystem::RunTriggers() {
    const IParticleColliderQueries* q = Queries();
    if (!q) return;
    std::vector<std::pair<size_t, const scene::Component*>> slots;
    const auto& refs = trigger_.Slots();
    // The original slot number is kept, so a collider's bit stays the same when others are
    // disabled. A collider that is itself disabled drops out, which counts as an exit for
    // particles inside it.
    for (size_t s = 0; s < refs.size() && s < kMaxTriggerSlots; ++s)
        if (const scene::Component* c = refs[s].Get(); c && c->IsEnabled() && c->GetSceneObject().ActiveInHierarchy())
            slots.emplace_back(s, c);

    const bool local = main_.simulationSpace == ParticleSystemSimulationSpace::Local;
    const scene::Transform& t = GetTransform();
    auto act = [&](ParticleSystemOverlapAction action, ParticleSystemTriggerEventType type, size_t i) {
        // Killing only zeroes the lifetime; removing the particle here would shift the indices
        // already recorded.
        if (action == ParticleSystemOverlapAction::Kill)
            particles_[i].remainingLifetime = 0.f;
        else if (action == ParticleSystemOverlapAction::Callback)
            triggered_[type].push_back(i);
    };
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        if (p.remainingLifetime <= 0.f) continue;
        const Vector3 world = local ? t.TransformPoint(p.position) : p.position;
        const float radius = std::max(p.startSize, 0.f) * 0.5f * trigger_.radiusScale;
        uint64_t mask = 0;
        for (const auto& [s, collider] : slots)
            if (q->Overlaps(*collider, world, radius)) mask |= 1ull << s;
        const uint64_t old = insideMask_[i];
        insideMask_[i] = mask;
        // Any new bit is an enter and any lost bit an exit. Going from slot 0 to slot 1 in one
        // step triggers enter, exit and inside together.
        if (mask & ~old) act(trigger_.enter, ParticleSystemTriggerEventType::Enter, i);
        if (old & ~mask) act(trigger_.exit, ParticleSystemTriggerEventType::Exit, i);
        if (mask)
            act(trigger_.inside, ParticleSystemTriggerEventType::Inside, i);
        else
            act(trigger_.outside, ParticleSystemTriggerEventType::Outside, i);
    }
    if (triggered_.empty()) return;
    if (scene::Runtime* runtime = scene::Runtime::TryCurrent())
        runtime->SendToLive(GetSceneObject(), "OnParticleTrigger", [](scene::Component& c) {
            if (auto* h = dynamic_cast<IParticleTriggerHandler*>(&c)) h->OnParticleTrigger();
        });
}

int ParticleSystem::GetTriggerParticles(ParticleSystemTriggerEventType type, std::vector<Particle>& out) const {
    out.clear();
    auto it = triggered_.find(type);
    if (it == triggered_.end()) return 0;
    for (size_t i : it->second)
        if (i < particles_.size()) out.push_back(particles_[i]);
    return static_cast<int>(out.size());
}

void ParticleSystem::SetTriggerParticles(ParticleSystemTriggerEventType type, std::span<const Particle> in) {
    auto it = triggered_.find(type);
    if (it == triggered_.end()) return;
    // Entry k goes to the k-th recorded index, so callers must not reorder or drop entries;
    // surplus ones are ignored.
    const size_t n = std::min(in.size(), it->second.size());
    for (size_t k = 0; k < n; ++k)
        if (const size_t i = it->second[k]; i < particles_.size()) particles_[i] = in[k];
}

}  // namespace engine::render
