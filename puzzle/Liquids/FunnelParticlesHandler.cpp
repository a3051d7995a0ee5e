/*
 * Queues droplets that enter a trigger and passes them on to liquid sources in a timed chain.
 * Entering droplets lead to StartTransfer, by count or by delay, which marks the funnel full and
 * raises OnFull. TransferNextParticles then reschedules itself, taking the output groups in turn,
 * until the queue has stayed empty long enough for StopTransfer. The queue and the per-liquid
 * counts must change together, as the liquid reported with OnFull is read from the counts.
 */
#include "puzzle/Liquids/FunnelParticlesHandler.h"

#include <algorithm>

#include "engine/core/base/Time.h"
#include "engine/core/math/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Liquids/Funnel.h"
#include "puzzle/Liquids/LiquidParticle.h"
#include "puzzle/Liquids/LiquidSource.h"
#include "services/Data/Levels/SandLevelsData.h"
#include "services/DataHub/DataHub.h"

namespace Sprocklet::Pipes {

namespace {

constexpr LiquidType allLiquids[] = {LiquidType::None, LiquidType::Water,  LiquidType::Acid,  LiquidType::Fire,
                                     LiquidType::Foam, LiquidType::Petrol, LiquidType::Waste, LiquidType::Money};

float Now() {
    return static_cast<float>(engine::Time::UnscaledElapsed());
}

}  // namespace

// Sand-level data overrides the authored count and interval; without it the registered field
// values stand.
void FunnelParticlesHandler::Setup() {
    countsByType.clear();
    for (LiquidType liquid : allLiquids) countsByType[liquid] = 0;
    if (auto data = Sprocklet::Data::DataHub::Instance()->SandLevelsData()) {
        neededParticlesCount = data->ParticlesToActiveFunnel();
        deleteParticleDelay = data->DeleteParticleDelay();
    }
}

LiquidType FunnelParticlesHandler::DominantLiquid() const {
    LiquidType dominant = LiquidType::Water;
    int best = 0;
    // None is skipped however many droplets carry it: None 9, Water 2, Fire 3 gives Fire.
    for (const auto& [liquid, count] : countsByType)
        if (liquid != LiquidType::None && count > best) {
            best = count;
            dominant = liquid;
        }
    return dominant;
}

// Droplets are queued in order of entry and leave the queue only through HandOn. With 5 needed,
// the fifth starts the transfer at once, while each of the first four only books a delayed start.
void FunnelParticlesHandler::OnTriggerBegin2D(engine::physics2d::Collider2D& other) {
    if (Funnel::isFinalFunnelActive) return;
    if (other.GetSceneObject().Layer() != HelperClasses::LayerManager::WaterLayer()) return;
    auto* droplet = other.GetComponent<LiquidParticle>();
    if (!droplet) return;
    // A droplet already queued is ignored, so entering again does not count it twice.
    for (const auto& inside : particles)
        if (inside.Get() == droplet) return;
    particles.emplace_back(droplet);
    ++countsByType[droplet->Liquid()];
    // Droplets that arrive while full still join the queue and so put off the moment the funnel
    // turns empty.
    if (isFull) return;
    if (static_cast<int>(particles.size()) >= neededParticlesCount) {
        StartTransfer();
        return;
    }
    // One delayed start per entering droplet: a start finds the funnel full and does nothing.
    engine::tween::DelayedCall(
        GetOwner(), enableFunnelDelay, [this] { StartTransfer(); }, false);
}

void FunnelParticlesHandler::StartTransfer() {
    if (isFull || particles.empty()) return;
    // Set before the hand-on, because TransferNextParticles does nothing while the funnel is not
    // full. If outputs are already waiting, one droplet may go before DominantLiquid is read, so
    // the reported liquid is that of the droplets left.
    isFull = true;
    if (!liquidOutputs.empty()) TransferNextParticles();
    OnFull.Raise(DominantLiquid());
}

void FunnelParticlesHandler::AddOutputs(Outputs outputs) {
    liquidOutputs.push_back(std::move(outputs));
    // A pending step means the chain is already running; starting another would hand droplets on
    // at twice the pace.
    if (isFull && !deletionTween.IsActive()) TransferNextParticles();
}

// Each exit before the last statement ends the chain, as nothing is booked. After that, only
// StartTransfer or AddOutputs can start it again.
void FunnelParticlesHandler::TransferNextParticles() {
    if (liquidOutputs.empty() || !isFull || Funnel::isFinalFunnelActive) return;
    if (particles.empty()) {
        // An empty queue is polled at the hand-on interval. With steps 0.1 apart and a limit of
        // 0.25, a queue emptied at 0 survives the checks at 0.1 and 0.2 and stops at 0.3.
        if (Now() - emptyTime > disableFunnelDelay) {
            StopTransfer();
            return;
        }
    } else {
        // The index outlives StopTransfer, which clears the groups, so it can point past a newer,
        // shorter list: 2 with one group becomes 0.
        if (currentOutput >= static_cast<int>(liquidOutputs.size())) currentOutput = 0;
        Outputs& group = liquidOutputs[static_cast<size_t>(currentOutput)];
        // Destroyed sources are removed first, so the random pick lands on a live one. A group
        // left with none stays in the list and its turn passes without a hand-on.
        std::erase_if(group, [](const Ref<LiquidSource>& s) { return !s; });
        if (!group.empty())
            HandOn(*group[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(group.size())))]);
        currentOutput = (currentOutput + 1) % static_cast<int>(liquidOutputs.size());
    }
    // The hand-on rhythm runs on unscaled time, as the empty time it is measured against.
    deletionTween = engine::tween::DelayedCall(
        GetOwner(), deleteParticleDelay, [this] { TransferNextParticles(); }, true);
}

void FunnelParticlesHandler::HandOn(LiquidSource& source) {
    Ref<LiquidParticle> oldest = particles.front();
    particles.erase(particles.begin());
    if (LiquidParticle* droplet = oldest.Get()) {
        // Counted down before the source receives the droplet; if its liquid changed on the way,
        // the wrong entry would be lowered.
        --countsByType[droplet->Liquid()];
        source.TransferParticle(*droplet);
    }
    if (particles.empty()) emptyTime = Now();
}

// The output groups are dropped, so spouts must be added again for the next filling. The full flag
// is cleared before OnEmpty is raised, so listeners find the handler ready to fill anew.
void FunnelParticlesHandler::StopTransfer() {
    if (!isFull) return;
    liquidOutputs.clear();
    deletionTween.Kill();
    isFull = false;
    OnEmpty.Raise();
}

ENGINE_REGISTER_TYPE(FunnelParticlesHandler) {
    using H = FunnelParticlesHandler;
    r.Name("Sprocklet.Pipes.FunnelParticlesHandler").Base<engine::scene::Component>();
    r.Field("neededParticlesCount", &H::neededParticlesCount).Field("deleteParticleDelay", &H::deleteParticleDelay);
    r.Field("enableFunnelDelay", &H::enableFunnelDelay).Field("disableFunnelDelay", &H::disableFunnelDelay);
}

}  // namespace Sprocklet::Pipes
