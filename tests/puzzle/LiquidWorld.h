#pragma once
// The puzzle world with what droplets need: a host that answers the segment's liquid container, the
// segment matrix and the level's mechanic; sand-level data set explicitly; droplet templates in code.
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "HoseWorld.h"
#include "engine/core/math/Random.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Liquids/LiquidContainer.h"
#include "puzzle/Liquids/LiquidParticle.h"
#include "puzzle/Liquids/LiquidSource.h"
#include "services/Data/Levels/SandLevelsData.h"

namespace PuzzleTest {

struct LiquidHost : FakeHost {
    engine::scene::Transform* LiquidContainer() override { return container.Get(); }
    std::optional<engine::Matrix4x4> MvpSegmentMatrix() const override { return mvp; }

    engine::scene::Ref<engine::scene::Transform> container;
    std::optional<engine::Matrix4x4> mvp;
};

class LiquidWorld : public HoseWorld {
protected:
    LiquidWorld() { host = liquidHost; }

    void SetUp() override {
        HoseWorld::SetUp();
        engine::Random::InitState(7);
        // Code and data defaults differ: tests state the data they rely on.
        auto sand = Sprocklet::Data::DataHub::Instance()->SandLevelsData();
        savedSand = *sand;
        *sand = Sprocklet::Data::SandLevelsData{};
        sand->particlesToActivateFunnel = 5;
        sand->deleteParticleDelay = 0.1f;
        sand->cameraSpeed = 0.05f;
        sand->cameraOffset = 0.f;
        sand->roomCameraDelay = 1.f;
        sand->roomCameraDelayAnnouncer = 1.8f;
        sand->roomCameraSpeed = 30.f;
        auto liquids = Sprocklet::Data::DataHub::Instance()->LiquidData();
        savedColors = liquids->liquidColors;
        liquids->liquidColors = {};
        liquids->liquidColors.Add(LiquidType::Water,
                                  {{engine::Color(0.f, 0.f, 1.f, 1.f)}, engine::Color::Black(), 0.f});
        liquids->liquidColors.Add(LiquidType::Acid, {{engine::Color(0.f, 1.f, 0.f, 1.f)}, engine::Color::Black(), 0.f});
        liquids->liquidColors.Add(LiquidType::Petrol,
                                  {{engine::Color(0.1f, 0.1f, 0.1f, 1.f), engine::Color(0.2f, 0.2f, 0.2f, 1.f),
                                    engine::Color(0.3f, 0.3f, 0.3f, 1.f)},
                                   engine::Color::Black(),
                                   0.f});
    }

    // The hub's assets outlive the test: put back what it changed.
    void TearDown() override {
        *Sprocklet::Data::DataHub::Instance()->SandLevelsData() = savedSand;
        Sprocklet::Data::DataHub::Instance()->LiquidData()->liquidColors = savedColors;
        HoseWorld::TearDown();
    }

    Sprocklet::Data::SandLevelsData& Sand() { return *Sprocklet::Data::DataHub::Instance()->SandLevelsData(); }

    // The segment's droplet parent, answered by the host.
    LiquidContainer& MakeContainer() {
        SceneObject& object = Segment().CreateChild("LiquidContainer");
        auto& c = object.AddComponent<LiquidContainer>();
        liquidHost->container = &object.GetTransform();
        return c;
    }

    // An orthographic game camera of half-height 5 over a 1:1 screen, looking down -z from z = 10.
    engine::render::Camera& MakeCamera(Vector3 at = {0.f, 0.f, -10.f}) {
        SceneObject& object = SceneObject::Create("GameCamera");
        object.GetTransform().SetPosition(at);
        auto& camera = object.AddComponent<engine::render::Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(5.f);
        camera.SetAspect(1.f);
        liquidHost->gameCamera = &camera;
        return camera;
    }

    // A droplet template: body, circle collider and the two sprites, with an optional trail.
    static Sprocklet::Data::Blueprint MakeDropletTemplate(bool withTrail = false) {
        std::shared_ptr<SceneObject> droplet = SceneObject::CreateDetached("Droplet");
        droplet->AddComponent<engine::physics2d::Rigidbody2D>();
        droplet->AddComponent<engine::physics2d::CircleCollider2D>().SetRadius(0.1f);
        auto& particle = droplet->AddComponent<LiquidParticle>();
        particle.mainRenderer = &droplet->CreateChild("main").AddComponent<engine::render::SpriteRenderer>();
        particle.volumeRenderer = &droplet->CreateChild("volume").AddComponent<engine::render::SpriteRenderer>();
        if (withTrail) {
            SceneObject& trail = droplet->CreateChild("trail");
            trail.AddComponent<engine::render::SpriteRenderer>();
            particle.trail = &trail.GetTransform();
        }
        return droplet;
    }

    static LiquidSource::LiquidParticleSystemInfo Info(Sprocklet::Data::Blueprint particle, LiquidType liquid,
                                                       float rate = 0.f, float life = 0.f) {
        LiquidSource::LiquidParticleSystemInfo info;
        info.particle = std::move(particle);
        info.liquid = liquid;
        info.rate = rate;
        info.life = life;
        info.startScale = 1.f;
        info.endScale = 1.f;
        return info;
    }

    // A source at `at` (under the segment), not yet woken when the segment is inactive.
    LiquidSource& AddSource(const std::string& name, Vector3 at, LiquidSource::LiquidParticleSystemInfo info,
                            SceneObject* parent = nullptr) {
        SceneObject& object = (parent ? *parent : Segment()).CreateChild(name);
        object.GetTransform().SetPosition(at);
        auto& source = object.AddComponent<LiquidSource>();
        source.particleSystemInfo = std::move(info);
        return source;
    }

    std::shared_ptr<LiquidHost> liquidHost = std::make_shared<LiquidHost>();

private:
    Sprocklet::Data::SandLevelsData savedSand;
    engine::content::SerializedDictionary<LiquidType, LiquidData::LiquidColorInfo> savedColors;
};

}  // namespace PuzzleTest
