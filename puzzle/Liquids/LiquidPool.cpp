#include "puzzle/Liquids/LiquidPool.h"

#include "puzzle/Liquids/LiquidParticle.h"

namespace Sprocklet::Pipes {

void LiquidPool::OnWake() {
    particlesContainer = LiquidSource::FindContainer(GetSceneObject());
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
