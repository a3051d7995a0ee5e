#pragma once
// A block of diggable sand: a grid of density values (1 full, lower dug) that the player cuts with a
// finger or with the end of a dragged hose; the mesh generator turns it into the front mesh, the side
// walls and the collider outline after every dig. Obstacles in the sand shield what lies under them.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/meta/Event.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/Helpers/RayCastProvider.h"
#include "puzzle/Sand/IDigSwitch.h"
#include "puzzle/Sand/MeshGenerator.h"
#include "services/Interfaces/ISoundsService.h"

namespace Sprocklet::Input {
struct PointerEventData;
}

class LevelSandHandler : public engine::content::SerializedComponent<LevelSandHandler>,
                         public Sprocklet::Sand::IDigSwitch {
public:
    static constexpr float RadiusMultiplier = 1.5f;
    static constexpr float VfxTimeGap = 0.1f;

    // Raised after every effective cut.
    engine::Event<> OnCutOccured;

    engine::scene::Ref<engine::render::MeshFilter> walls;
    float width = 15.f;
    float height = 10.f;
    float cellSize = 0.8f;
    float digRadius = 2.f;
    std::shared_ptr<engine::scene::SceneObject> effectBlueprint;
    float volumeOffset = 0.4f;
    std::vector<std::string> digSounds{"digging_1", "digging_2", "digging_3", "digging_4", "digging_5"};

    bool CanDig() const override { return canDig; }
    void SetCanDig(bool value) override { canDig = value; }

    int XSegments() const { return xSegments; }
    int YSegments() const { return ySegments; }
    // map[x][y]
    const std::vector<std::vector<float>>& Map() const { return map; }
    // Where grid point (i, j) lies in the world.
    engine::Vector3 GridPoint(int i, int j) const;
    Sprocklet::Sand::MeshGenerator* Generator() const { return meshGenerator.get(); }
    engine::render::ParticleSystem* DigVfx() const { return digVfx.Get(); }

    // Cuts the grid around a world point; true when fresh sand was thinned (an effective cut).
    bool CutInMap(const engine::Vector3& point, float radius);
    // A dig under a screen point (a press, or a drag when `isDrag`).
    void DigAt(const engine::Vector2& screenPoint, bool isDrag);

    LevelSandHandler() = default;
    // A copy (a template instantiated) makes its own grid, generator and effect when it wakes.
    // Also copies the volume offset, dig sounds and whether it can dig, none of them registered.
    LevelSandHandler(const LevelSandHandler& other);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void CreateGrid();
    void GenerateMesh();
    void PauseLoop();

    std::unique_ptr<Sprocklet::Sand::MeshGenerator> meshGenerator;
    int xSegments = 0;
    int ySegments = 0;
    std::vector<std::vector<float>> map;
    engine::scene::Ref<engine::render::ParticleSystem> digVfx;
    double vfxPlayTime = 0.0;
    Vexo::Services::ISoundsService::AudioHandle digSound;
    bool canDig = true;
    bool playLoop = false;
    HelperClasses::RayCastProvider hitTestProvider{100.f};
};
ENGINE_DECLARE_TYPE(LevelSandHandler);
