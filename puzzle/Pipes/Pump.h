#pragma once
// A storage tank at a segment's outlet: it fills with the flow, shows a win label and effects when
// the liquid is one its final connector accepts, and breaks when the segment is judged failed.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "puzzle/Pipes/Pipe.h"
#include "services/Data/DataLookup.h"

namespace Sprocklet::Pipes {

class Pump : public engine::content::SerializedComponent<Pump, Pipe> {
public:
    enum class Direction { None = 0, Down = 1, Up = 2, Right = 3, Left = 4 };

    static constexpr const char* OffsetProperty = "_Mask_Offset";
    static int isActive();
    static int isBroken();

    Ref<engine::anim::Animator> leverAnimator;
    Ref<engine::render::MeshRenderer> tankMeshRenderer;
    Sprocklet::Data::Blueprint winVfxBlueprint;
    Sprocklet::Data::Blueprint failVfxBlueprint;
    Ref<engine::scene::Transform> vfxSpawnPoint;
    float emptyWaterLevel = 0.52f;
    float fullWaterLevel = -0.14f;
    float fillTime = 0.8f;
    std::string specialSoundStart;
    std::string specialSoundComplete;
    // The level runtime's breakable-object handler (an IBreakableObject on this object).
    Ref<engine::scene::SceneObject> destructionHandler;
    Direction pumpDirection = Direction::None;
    Ref<engine::render::SpriteRenderer> wowSpriteRenderer;
    std::map<Direction, engine::Vector3> shifts = {{Direction::Down, {0.f, -6.f, -2.f}},
                                                   {Direction::Up, {0.f, 6.f, -2.f}},
                                                   {Direction::Right, {6.f, 0.f, -2.f}},
                                                   {Direction::Left, {-6.f, 0.f, -2.f}}};
    std::shared_ptr<engine::render::Material> waterMaterial;
    engine::tween::Sequence sequence;
    Ref<engine::render::ParticleSystem> winVfx;
    Ref<engine::render::ParticleSystem> failVfx;

    bool HasActiveWaterFlow() const override { return hasActiveWaterFlow; }
    void SetHasActiveWaterFlow(bool value) override { SetWaterFlowActivity(value, LiquidType::None); }
    // Fills or empties the tank on a change; a winning liquid (accepted by the final connector) shows the win.
    void SetWaterFlowActivity(bool value, LiquidType liquid);
    // The failed judgement: the bad-connect sound, the shattered model, the fail effect and a spill.
    void Break();

    Pump() = default;
    // Also copies the shifts, which are not registered.
    Pump(const Pump& other);

protected:
    void OnWake() override;
    void OnDisable() override;

private:
    void ShowWinLabel();
};
ENGINE_DECLARE_TYPE(Pump);

ENGINE_REGISTER_TYPE_INLINE(Pump::Direction) {
    using enum Pump::Direction;
    r.Name("Sprocklet.Pipes.Pump+Direction");
    r.Value("None", None).Value("Down", Down).Value("Up", Up).Value("Right", Right).Value("Left", Left);
}

}  // namespace Sprocklet::Pipes
