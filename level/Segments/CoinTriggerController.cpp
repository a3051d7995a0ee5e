/*
 * Follows the coin carts through their spawn and stop events and feeds their colliders to the
 * particle trigger. The first frame seeds the list from the active dungeon segment, later events
 * update it, and UpdateColliders copies it into the slots. When particles enter a slot's collider,
 * OnParticleTrigger removes them and looks up the cart to hit.
 */
#include "level/Segments/CoinTriggerController.h"

#include <span>

#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "level/Carts/CartCoreCollisionHandler.h"
#include "level/Carts/CoinsCart.h"
#include "level/Game/Level.h"
#include "level/Segments/LevelSegmentDungeon.h"
#include "services/Hub/ServicesHub.h"

ENGINE_REGISTER_TYPE(CoinTriggerController) {
    r.Name("CoinTriggerController").Base<engine::scene::Component>().Constructor<>();
    r.Field("system", &CoinTriggerController::system);
}

void CoinTriggerController::OnWake() {
    if (!system) system = GetComponent<engine::render::ParticleSystem>();
}

void CoinTriggerController::OnEnable() {
    // Both subscriptions belong to this anchor, so OnDisable ends them by destroying it and
    // enabling again starts with a fresh one.
    enabledSubscriptions = std::make_unique<engine::LifetimeAnchor>();
    const engine::Owner owner = enabledSubscriptions->GetOwner();
    CoinsCart::OnCoinsCartSpawned().Add(owner, [this](CoinsCart* cart) {
        activeColliders.emplace_back(cart->Collider());
        UpdateColliders();
    });
    CoinsCart::OnCoinsCartStopped().Add(owner, [this](CoinsCart* cart) {
        engine::physics3d::Collider* collider = cart->Collider();
        std::erase_if(activeColliders, [collider](const auto& c) { return c.Get() == collider; });
        UpdateColliders();
    });
}

void CoinTriggerController::OnDisable() {
    enabledSubscriptions.reset();
}

void CoinTriggerController::OnFirstFrame() {
    auto service = Vexo::Services::ServicesHub::Instance().LevelService();
    auto level = service ? service->ActiveLevel() : Vexo::Services::ILevelService::LevelRef{};
    auto* dungeon = level ? dynamic_cast<LevelSegmentDungeon*>(level->ActiveSegment()) : nullptr;
    if (!dungeon) {
        SetEnabled(false);
        return;
    }
    // Carts announced since OnEnable may already be listed, so the list is emptied first to avoid
    // duplicates.
    activeColliders.clear();
    for (auto* collider : dungeon->GetActiveCartsColliders()) activeColliders.emplace_back(collider);
    UpdateColliders();
}

// The newest carts take the slots; slots past the list are cleared so no coin reaches a cart that left.
void CoinTriggerController::UpdateColliders() {
    auto* particles = system.Get();
    if (!particles) return;
    auto& trigger = particles->Trigger();
    const int slots = trigger.ColliderSlotCount();
    while (static_cast<int>(activeColliders.size()) > slots) activeColliders.erase(activeColliders.begin());
    // With three slots, carts A, B, C and D leave B, C and D in slots 0 to 2; if only D remains,
    // slots 1 and 2 become null.
    for (int i = 0; i < slots; ++i)
        trigger.SetCollider(
            i, i < static_cast<int>(activeColliders.size()) ? activeColliders[static_cast<size_t>(i)].Get() : nullptr);
}

void CoinTriggerController::OnParticleTrigger() {
    auto* particles = system.Get();
    if (!particles) return;
    using Type = engine::render::ParticleSystemTriggerEventType;
    std::vector<engine::render::Particle> entered;
    particles->GetTriggerParticles(Type::Enter, entered);
    for (auto& particle : entered) {
        particle.remainingLifetime = 0.f;
        const int hits = engine::physics3d::Physics::OverlapSphere(particle.position, particle.startSize,
                                                                   std::span(collisionResults));
        for (int i = 0; i < hits; ++i) {
            auto* handler = collisionResults[static_cast<size_t>(i)]
                                ? collisionResults[static_cast<size_t>(i)]->GetComponent<CartCoreCollisionHandler>()
                                : nullptr;
            if (!handler) continue;
            handler->PerformCollision();
            // Stops at the first collider with a handler, so one coin causes at most one hit even
            // where carts overlap.
            break;
        }
    }
    // The loop edited copies, so the zero lifetimes take effect only once they are written back.
    particles->SetTriggerParticles(Type::Enter, entered);
}
