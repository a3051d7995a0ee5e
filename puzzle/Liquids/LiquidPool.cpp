/*
 * Makes one batch of droplets through LiquidSource::MakeParticle and emits each around the pool's
 * own transform. Both start-up hooks lead to Drop, and hasDropped lets only the first successful
 * one through.
 */
#include "puzzle/Liquids/LiquidPool.h"

#include "puzzle/Host/PuzzleHost.h"
#include "puzzle/Liquids/LiquidParticle.h"

namespace Sprocklet::Pipes {

engine::scene::Transform* LiquidPool::OwnContainer() const {
    auto host = PuzzleHost::Get();
    engine::scene::Transform* container = host ? host->LiquidContainer() : nullptr;
    // The container's parent is taken as the segment root, so a container of another segment fails
    // the ancestor test.
    engine::scene::Transform* segmentRoot = container ? container->Parent() : nullptr;
    return segmentRoot && GetTransform().IsChildOf(*segmentRoot) ? container : nullptr;
}

void LiquidPool::OnWake() {
    if (hasDropped) return;
    if (engine::scene::Transform* container = OwnContainer()) Drop(container);
}

void LiquidPool::OnFirstFrame() {
    if (hasDropped) return;
    engine::scene::Transform* container = OwnContainer();
    // On the first frame there is no more waiting: FindContainer logs a missing container and the
    // droplets go to the scene root.
    Drop(container ? container : LiquidSource::FindContainer(GetSceneObject()));
}

void LiquidPool::Drop(engine::scene::Transform* container) {
    // Set before the loop, so a broken template is not tried again on the first frame.
    hasDropped = true;
    particlesContainer = container;
    for (int i = 0; i < particlesCount; ++i) {
        LiquidParticle* particle =
            LiquidSource::MakeParticle(particleSystemInfo, particlesContainer.Get(), GetTransform());
        if (!particle) return;  // logged once: the template is broken
        particle->Emit();
    }
}

ENGINE_REGISTER_TYPE(LiquidPool) {
    r.Name("Sprocklet.Pipes.LiquidPool").Base<engine::scene::Component>();
    r.Field("particleSystemInfo", &LiquidPool::particleSystemInfo).Field("particlesCount", &LiquidPool::particlesCount);
}

}  // namespace Sprocklet::Pipes
