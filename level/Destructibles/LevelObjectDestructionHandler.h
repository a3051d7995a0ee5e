#pragma once
// A level object that breaks: mud clods over hose sockets, bottles, chickens, toy ducks and pump
// shells. Breaking swaps the whole model for loose physical parts, pushes them, plays the effect, the
// type's sound and (mud) a haptic, and reports the destruction; Reset makes it whole again.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/meta/Event.h"
#include "engine/render/ParticleQueries.h"
#include "engine/render/ParticleTypes.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "puzzle/Host/IBreakableObject.h"

namespace engine::physics2d {
class Collider2D;
}

namespace Sprocklet::Level {

enum class ObjectType { None = 0, Mud = 1, Bottle = 2, Chicken = 3, Duck = 4 };

class LevelObjectDestructionHandler : public engine::content::SerializedComponent<LevelObjectDestructionHandler>,
                                      public Sprocklet::Pipes::IBreakableObject,
                                      public engine::render::IParticleCollisionHandler {
public:
    // Put on the handler's own object and on every loose part: the part's pose to go back to, and its
    // shrink once the shattered model shows.
    class ShatteredObjectController : public engine::content::SerializedComponent<ShatteredObjectController> {
    public:
        void Init(bool shouldDownscale, float scaleDelay, float scaleTime);
        void Reset();
        bool ShouldScaleDown() const { return shouldScaleDown; }

    protected:
        void OnEnable() override;
        void OnDisable() override;

    private:
        engine::Vector3 defaultPosition;
        engine::Quaternion defaultRotation;
        engine::Vector3 startScale{1.f, 1.f, 1.f};
        bool shouldScaleDown = false;
        engine::tween::Tween scaleTween;
    };

    engine::Event<LevelObjectDestructionHandler*> OnDestroyed;

    ObjectType objectType = ObjectType::None;
    float minForceToBreak = 10.f;
    engine::scene::Ref<engine::scene::SceneObject> activeRoot;
    engine::scene::Ref<engine::scene::SceneObject> shatteredRoot;
    std::shared_ptr<engine::scene::SceneObject> collisionEffect;
    bool shouldScaleDownParts = false;
    bool shouldAddImpulse = true;
    engine::scene::Ref<engine::scene::SceneObject> mainObject;
    float impulseMultiplier = 1.f;

    engine::scene::SceneObject* MainObject() const { return mainObject.Get(); }
    bool IsLockedForCollision() const { return isLockedForCollision; }
    void SetIsLockedForCollision(bool value) { isLockedForCollision = value; }
    bool IsBroken() const { return isBroken; }
    const std::vector<engine::scene::Ref<ShatteredObjectController>>& ShatteredObjects() const {
        return shatteredObjects;
    }

    // The puzzle's break (a pump reached by the wrong liquid): no lock check, no effect, no report.
    void Break() override;
    // The hit break without an impulse (finger rubbing, the developer key).
    void DestroyObject();
    void Reset();
    // A hit of the given speed: breaks at minForceToBreak or more, pushing the parts from `point`.
    void Hit(float speed, const engine::Vector3& point, const engine::Vector3& direction);

    // The hits of one particle system this frame: their speeds add up; the last one pushes.
    void ParticleHits(const std::vector<engine::render::ParticleCollisionEvent>& events);
    void OnParticleCollision(engine::scene::SceneObject& other) override;
    static const char* SoundFor(ObjectType type);

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnCollisionBegin2D(const engine::scene::Collision2D& collision) override;

private:
    struct Impulse {
        engine::Vector3 point;
        engine::Vector3 direction;
        float force = 0.f;
    };
    void HitBreak(const Impulse* impulse);
    void AddImpulse(const Impulse& impulse);

    bool isBroken = false;
    bool isLockedForCollision = false;
    engine::scene::Ref<engine::physics2d::Collider2D> objectCollider;
    std::vector<engine::scene::Ref<ShatteredObjectController>> shatteredObjects;
};

ENGINE_DECLARE_TYPE(ObjectType);
ENGINE_DECLARE_TYPE(LevelObjectDestructionHandler);
ENGINE_DECLARE_TYPE(LevelObjectDestructionHandler::ShatteredObjectController);

}  // namespace Sprocklet::Level
