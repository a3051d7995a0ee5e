/*
 * Builds a grid of sand densities on waking, lowers it where the player digs and regenerates the
 * mesh from it. Waking creates the grid, cuts the pre-dug holes, then subscribes to input and
 * prepares the effect and loop sound. Each press or drag goes through DigAt, which finds a world
 * point, has CutInMap lower the densities around it and rebuilds the mesh. The grid must exist
 * before anything cuts or draws, because these steps share its map and snapped size.
 */
#include "level/Sand/LevelSandHandler.h"

#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Random.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "level/Contracts/IGameRoot.h"
#include "level/Host/OptionalServices.h"
#include "level/Sand/LevelSandHole.h"
#include "level/Sand/LevelSandObstacle.h"
#include "services/Data/Levels/SandLevelsData.h"
#include "services/DataHub/DataHub.h"
#include "services/Interfaces/IInputService.h"

using engine::Vector3;

ENGINE_REGISTER_TYPE(LevelSandHandler) {
    using S = LevelSandHandler;
    r.Name("LevelSandHandler").Base<engine::scene::Component>().Constructor<>();
    r.Interface<Sprocklet::Sand::IDigSwitch>();
    r.Field("walls", &S::walls).Field("width", &S::width).Field("height", &S::height);
    r.Field("cellSize", &S::cellSize).Field("digRadius", &S::digRadius).Field("effectBlueprint", &S::effectBlueprint);
}

ENGINE_REGISTER_TYPE(LevelSandHole) {
    r.Name("LevelSandHole").Base<engine::scene::Component>().Constructor<>();
    r.Field("radius", &LevelSandHole::radius).Field("gizmoColor", &LevelSandHole::gizmoColor);
}

// The listeners of OnCutOccured and the loop sound handle are not copied either, so a copy has no
// grid points and no sound until its own OnWake runs.
LevelSandHandler::LevelSandHandler(const LevelSandHandler& other)
    : engine::content::SerializedComponent<LevelSandHandler>(other),
      walls(other.walls),
      width(other.width),
      height(other.height),
      cellSize(other.cellSize),
      digRadius(other.digRadius),
      effectBlueprint(other.effectBlueprint),
      volumeOffset(other.volumeOffset),
      digSounds(other.digSounds),
      canDig(other.canDig) {}

// Rounds the size up to whole cells and writes it back: 15 by 10 with cells of 0.8 gives 19 by 13
// points and a size of 15.2 by 10.4.
void LevelSandHandler::CreateGrid() {
    if (!(cellSize > 0.f)) {
        engine::Log::Error("LevelSandHandler '" + GetSceneObject().Name() + "': cell size " + std::to_string(cellSize) +
                           " is not positive; using 0.8");
        cellSize = 0.8f;
    }
    xSegments = std::max(2, static_cast<int>(std::ceil(width / cellSize)));
    ySegments = std::max(2, static_cast<int>(std::ceil(height / cellSize)));
    width = cellSize * static_cast<float>(xSegments);
    height = cellSize * static_cast<float>(ySegments);
    map.assign(static_cast<size_t>(xSegments), std::vector<float>(static_cast<size_t>(ySegments), 1.f));
    // The outer ring starts at 0.5, so a cut changes a border point only when its new value is
    // below that.
    for (int i = 0; i < xSegments; ++i)
        for (int j = 0; j < ySegments; ++j)
            if (i == 0 || j == 0 || i == xSegments - 1 || j == ySegments - 1)
                map[static_cast<size_t>(i)][static_cast<size_t>(j)] = 0.5f;
}

Vector3 LevelSandHandler::GridPoint(int i, int j) const {
    // Centres the points on the object's position, ignoring its rotation and scale. With 19
    // columns of 0.8, x runs from -7.2 at i = 0 to 7.2 at i = 18, half a cell inside each edge.
    const Vector3 origin = GetTransform().Position();
    return origin + Vector3{cellSize * static_cast<float>(i) - (width - cellSize) / 2.f,
                            cellSize * static_cast<float>(j) - (height - cellSize) / 2.f, 0.f};
}

void LevelSandHandler::OnWake() {
    CreateGrid();
    // Has to precede the generator, which takes the offset in its constructor; without data the
    // current value stays.
    if (auto data = Sprocklet::Data::DataHub::Instance()->SandLevelsData()) volumeOffset = data->SandVolumeOffset();
    meshGenerator = std::make_unique<Sprocklet::Sand::MeshGenerator>(
        GetComponent<engine::render::MeshFilter>(), walls.Get(), GetComponent<engine::physics2d::PolygonCollider2D>(),
        volumeOffset);
    for (size_t i = 0; i < GetTransform().ChildCount(); ++i)
        if (auto* box = GetTransform().Child(i).GetSceneObject().GetComponent<engine::physics2d::BoxCollider2D>()) {
            box->SetSize({width, height});
            break;
        }
    // Holes are cut before the effect and loop sound exist, so they play nothing, though an
    // effective one still raises OnCutOccured.
    for (auto* hole : GetComponentsInChildren<LevelSandHole>(true))
        CutInMap(hole->GetTransform().Position(), hole->Radius());
    GenerateMesh();

    if (auto input = Vexo::Services::ServicesHub::Instance().Find<Sprocklet::Input::IInputService>()) {
        const engine::Owner owner = GetOwner();
        input->OnPointerDown().Add(owner,
                                   [this](const Sprocklet::Input::PointerEventData& e) { DigAt(e.position, false); });
        input->OnDrag().Add(owner, [this](const Sprocklet::Input::PointerEventData& e) { DigAt(e.position, true); });
        input->OnPointerUp().Add(owner, [this](const Sprocklet::Input::PointerEventData&) { PauseLoop(); });
    } else {
        engine::Log::Error("LevelSandHandler: no input service; the sand cannot be dug");
    }

    if (effectBlueprint) {
        auto& effect = engine::scene::Instantiate(effectBlueprint.get(), &GetTransform());
        digVfx = effect.GetComponentInChildren<engine::render::ParticleSystem>(true);
        if (auto* vfx = digVfx.Get()) vfx->Stop();
    }
    if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>()) {
        digSound = sounds->Play("Diging_loop", {});
        sounds->Pause(digSound);
    }
}

void LevelSandHandler::OnDestroy() {
    // The input subscriptions go with this component's owner.
    if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>();
        sounds && digSound)
        sounds->Stop(digSound);
    digSound = nullptr;
}

void LevelSandHandler::PauseLoop() {
    if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>();
        sounds && digSound)
        sounds->Pause(digSound);
}

void LevelSandHandler::GenerateMesh() {
    if (meshGenerator) meshGenerator->GenerateMesh(map, cellSize);
}

// Lowers each point within reach to its distance divided by the reach, and never raises one. A
// radius of 2 reaches 3 units, so a full point 1.5 away drops to 0.5. Repeating the same cut
// lowers nothing and returns false.
bool LevelSandHandler::CutInMap(const Vector3& point, float radius) {
    const float reach = radius * RadiusMultiplier;
    bool isEffective = false;
    if (reach > 0.f) {
        for (int i = 0; i < xSegments; ++i)
            for (int j = 0; j < ySegments; ++j) {
                const Vector3 p = GridPoint(i, j);
                const float d = std::hypot(p.x - point.x, p.y - point.y);
                if (!(d < reach)) continue;
                const float v = d / reach;
                float& value = map[static_cast<size_t>(i)][static_cast<size_t>(j)];
                if (v < value) {
                    value = v;
                    if (v > Sprocklet::Sand::MeshGenerator::isoLevel) isEffective = true;
                }
            }
    }
    if (!isEffective) {
        PauseLoop();
        return false;
    }
    const double now = engine::Time::Elapsed();
    // Particles, haptics and sound share this gate, so none of them plays without a particle
    // system or before VfxTimeGap has passed. The event below is raised regardless.
    if (now - vfxPlayTime > VfxTimeGap && digVfx) {
        digVfx->GetTransform().SetPosition({point.x, point.y, 0.f});
        digVfx->Play();
        vfxPlayTime = now;
        Sprocklet::Game::PlayHaptic(Vexo::Services::HapticType::Selection);
        if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>()) {
            if (playLoop) {
                if (digSound) sounds->Unpause(digSound);
            } else if (!digSounds.empty()) {
                sounds->Play(
                    digSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(digSounds.size())))], {});
            }
        }
    }
    OnCutOccured.Raise();
    return true;
}

void LevelSandHandler::DigAt(const engine::Vector2& screenPoint, bool isDrag) {
    playLoop = isDrag;
    if (!canDig) return;
    Vector3 digPoint;
    auto input = Vexo::Services::ServicesHub::Instance().Find<Sprocklet::Input::IInputService>();
    // The hose supplies a world point directly, so the obstacle and bounds checks apply only to
    // finger digs.
    if (input && input->IsDraggingHose()) {
        digPoint = input->CurrentHosePosition();
    } else {
        auto* game = Sprocklet::Game::IGameRoot::Find();
        engine::render::Camera* camera = game ? game->GameCamera() : nullptr;
        if (!camera) return;
        const Vector3 screen{screenPoint.x, screenPoint.y, 0.f};
        const auto hits = hitTestProvider.Cast2D(camera->ScreenPointToRay(screen), std::nullopt);
        if (!hits.empty() && hits.front().Collider) {
            engine::scene::SceneObject& hit = hits.front().Collider->GetSceneObject();
            if (hit.Parent() && hit.GetComponentInParent<LevelSandObstacle>(true)) return;
        }
        digPoint = camera->ScreenToWorldPoint(screen);
        const Vector3 centre = GetTransform().Position();
        // The margin lets a dig centred just outside still cut the edge: with width 15.2 and
        // radius 2, x may lie up to 8.6 from the centre, while the sand ends at 7.6.
        if (!(std::abs(digPoint.x - centre.x) < (width + digRadius) / 2.f) ||
            !(std::abs(digPoint.y - centre.y) < (height + digRadius) / 2.f))
            return;
    }
    CutInMap(digPoint, digRadius);
    // Runs even when CutInMap returned false, because points may have been lowered to isoLevel or
    // below, which does not count as effective.
    GenerateMesh();
}
