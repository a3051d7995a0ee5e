/*
 * Carries a droplet through a cycle that can repeat: Initialize stores settings and picks colours,
 * Emit places and launches it, OnUpdate ages it, and SwitchOff deactivates it and raises
 * OnComplete. Initialize has to come before Emit, which reads the stored settings and source. The
 * object is not destroyed when its life ends, so a listener of OnComplete can keep it and call
 * Emit again. An endless droplet does not age; OnUpdate calls Emit on it instead.
 */
#include "puzzle/Liquids/LiquidParticle.h"

#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Scene.h"
#include "puzzle/Helpers/LayerManager.h"
#include "services/Common/EnumNames.h"

namespace Sprocklet::Pipes {

using engine::Color;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// One event serves all droplets, so a listener must compare the pointer it gets with its own
// droplets. The function-local static is built on first use, whatever the order of static
// initialization.
engine::Event<LiquidParticle*>& LiquidParticle::OnComplete() {
    static engine::Event<LiquidParticle*> event;
    return event;
}

float LiquidParticle::Velocity() const {
    auto* body = rigidBody.Get();
    return body ? body->Velocity().Magnitude() : 0.f;
}

void LiquidParticle::OnWake() {
    if (!propBlock) propBlock.emplace();
    if (!rigidBody) rigidBody = GetComponent<engine::physics2d::Rigidbody2D>();
}

void LiquidParticle::Initialize(const Info& info, const LiquidData::LiquidColorInfo& colorInfo,
                                engine::scene::Transform* source) {
    sourceInfo = info;
    sourceTransform = source;
    GetSceneObject().SetLayer(HelperClasses::LayerManager::WaterLayer());
    // A life of 0 has to count as endless, because the mortal path in OnUpdate divides by it.
    infinite = info.life == 0.f || std::isinf(info.life);

    const auto& colors = colorInfo.baseColors;
    if (colors.empty()) {
        engine::Log::Error("LiquidParticle: no base colours for " + std::string(Vexo::Services::EnumName(info.liquid)) +
                           "; the droplet is white");
        color = Color::White();
    } else if (sourceInfo.colorIndex < 0) {
        color = colors[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(colors.size())))];
    } else {
        // The clamped index is stored, so SourceInfo hands it on too: with 3 colours, index 7
        // becomes 2.
        sourceInfo.colorIndex = std::min(sourceInfo.colorIndex, static_cast<int>(colors.size()) - 1);
        // A colorVariance of 0.2 gives a factor between 0.9 and 1.1.
        color = colors[static_cast<size_t>(sourceInfo.colorIndex)] *
                (1.f + colorInfo.colorVariance * (0.5f - engine::Random::Value()));
    }
    const Color& light = colorInfo.lightColor;
    // A black or clear light colour counts as unset and is derived from the base colour. This
    // happens before alphaMultiplier is applied, so that multiplier does not reach the light
    // colour.
    const Color lightColor = (light == Color::Black() || light == Color::Clear()) ? color * 1.5f : light;
    color.a *= alphaMultiplier;

    if (auto* main = mainRenderer.Get()) main->SetColor(color * color);
    if (auto* volume = volumeRenderer.Get()) {
        volume->SetColor(color);
        if (!propBlock) propBlock.emplace();
        // Reading the renderer's block first keeps its other properties when the block is set
        // back.
        volume->GetPropertyBlock(*propBlock);
        propBlock->SetColor("_Color", color);
        propBlock->SetColor("_ColorLight", lightColor);
        propBlock->SetColor("_ColorDark", color * 0.5f);
        volume->SetPropertyBlock(*propBlock);
    }
    if (!rigidBody) rigidBody = GetComponent<engine::physics2d::Rigidbody2D>();
    if (auto* body = rigidBody.Get()) body->SetLinearDrag(infinite ? 0.2f : 1.3f);
    GetTransform().SetLocalScale(Vector3::One() * info.startScale);
    if (auto* t = trail.Get()) trailRenderer = t->GetComponent<engine::render::SpriteRenderer>();
}

void LiquidParticle::Emit() {
    life = 0.f;
    isActive = true;
    GetSceneObject().SetActive(true);
    auto* source = sourceTransform.Get();
    // Without a source the droplet is still switched on, but keeps its position and velocity.
    if (!source) return;
    // An angleVariance of 30 turns the start direction by -15 to +15 degrees.
    const float turn = sourceInfo.angleVariance * (0.5f - engine::Random::Value());
    // Launches along the source's local -X axis; the random turn is applied before the source's
    // rotation.
    const Vector3 direction = source->Rotation() * Quaternion::Euler(0.f, 0.f, turn) * Vector3(-1.f, 0.f, 0.f);
    if (auto* body = rigidBody.Get()) body->SetVelocity(Vector2(direction.x, direction.y) * sourceInfo.speed);
    // The radius is drawn evenly, not the area, so droplets crowd towards the centre: about half
    // land within half the radius.
    const float radius = sourceInfo.spawnRadius * engine::Random::Value();
    const float angle = engine::Random::Value() * 2.f * Mathf::PI;
    const Vector3 at = source->Position();
    GetTransform().SetPosition({at.x + std::cos(angle) * radius, at.y + std::sin(angle) * radius, at.z});
}

void LiquidParticle::OnUpdate() {
    if (!isActive) return;
    auto* body = rigidBody.Get();
    const Vector2 velocity = body ? body->Velocity() : Vector2();
    UpdateTrail(velocity);
    if (infinite) {
        if (body) body->AddForce({0.f, -sourceInfo.additionalGravity});
        // This restart raises no OnComplete, so an endless droplet does not enter its maker's free
        // list here.
        if (GetTransform().Position().y < minY) Emit();
        return;
    }
    // Squaring t makes the size change slowly at first: from scale 1 to 0, half the life gives 1 -
    // 0.25 = 0.75.
    const float t = life / sourceInfo.life;
    GetTransform().SetLocalScale(Vector3::One() *
                                 (sourceInfo.startScale + t * t * (sourceInfo.endScale - sourceInfo.startScale)));
    life += engine::Time::DeltaTime();
    if (life >= sourceInfo.life) SwitchOff();
}

void LiquidParticle::UpdateTrail(const Vector2& velocity) {
    auto* t = trail.Get();
    if (!t || !t->GetSceneObject().ActiveSelf()) return;
    // Both components are negated, so the trail points back along the path: a droplet falling
    // straight down gets 90 degrees.
    const Quaternion target = Quaternion::Euler(0.f, 0.f, std::atan2(-velocity.y, -velocity.x) * Mathf::Rad2Deg);
    float speed = velocity.Magnitude();
    if (infinite) {
        speed = std::max(0.f, (speed - minTrailSpeed) * 1.2f);
        t->SetRotation(Quaternion::Slerp(t->Rotation(), target, 0.05f));
    } else {
        t->SetRotation(target);
    }
    // The 0.01 avoids a division by zero at scale 0. A scale of 0.49 gives e = 2; at speed 1 the
    // target length is 2.9, and each frame covers 1% of the gap.
    const float e = 1.f / (GetTransform().LocalScale().x + 0.01f);
    if (auto* r = trailRenderer.Get()) r->SetColor(Color(color.r, color.g, color.b, e + color.a) * color);
    Vector3 scale = t->LocalScale();
    scale.x = Mathf::Lerp(scale.x, std::min(speed * e + 0.9f, maxTrailScale), 0.01f);
    t->SetLocalScale(scale);
}

// The event comes last, so a listener that calls Emit from its handler leaves the droplet switched
// on.
void LiquidParticle::SwitchOff() {
    isActive = false;
    GetSceneObject().SetActive(false);
    OnComplete().Raise(this);
}

ENGINE_REGISTER_TYPE(LiquidParticle) {
    using P = LiquidParticle;
    r.Name("Sprocklet.Pipes.LiquidParticle").Base<engine::scene::Component>();
    r.Field("alphaMultiplier", &P::alphaMultiplier).Field("trail", &P::trail);
    r.Field("minTrailSpeed", &P::minTrailSpeed).Field("maxTrailScale", &P::maxTrailScale).Field("minY", &P::minY);
    r.Field("mainRenderer", &P::mainRenderer).Field("volumeRenderer", &P::volumeRenderer);
}

}  // namespace Sprocklet::Pipes
