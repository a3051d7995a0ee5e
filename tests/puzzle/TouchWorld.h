#pragma once
// The puzzle world with what valves and pins touch: an input service to raise pointer events from,
// an orthographic game camera looking down +z, a game root and level object for effects, asset
// services serving effect and caption templates from memory, and a recording tutorial caption.
#include <memory>
#include <string>
#include <vector>

#include "PuzzleWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "puzzle/Host/ITutorialAnnouncer.h"
#include "services/Assets/IAssetServices.h"
#include "services/Interfaces/IInputService.h"

namespace PuzzleTest {

using Sprocklet::Input::IInputService;
using Sprocklet::Input::PointerEventData;

struct FakeInput : IInputService {
    PointerEvent& OnPointerUp() override { return up; }
    PointerEvent& OnPointerDown() override { return down; }
    PointerEvent& OnDragBegin() override { return dragBegin; }
    PointerEvent& OnDrag() override { return drag; }
    PointerEvent& OnDragEnd() override { return dragEnd; }
    bool IsDraggingHose() const override { return false; }
    void SetIsDraggingHose(bool) override {}
    engine::Vector3 CurrentHosePosition() const override { return {}; }
    void SetCurrentHosePosition(engine::Vector3) override {}
    void ChangeInputState(bool) override {}
    PointerEvent up, down, dragBegin, drag, dragEnd;
};

// Effects and captions come from a pool filled by the test; anything else is missing.
struct FakeAssets : Vexo::Services::IAssetServices {
    Vexo::Services::PopupAssetService& Popups() override { return popups; }
    Vexo::Services::ShopAssetService& Shop() override { return shop; }
    Vexo::Services::PlumberSkinAssetService& PlumberSkinAssetService() override { return plumbers; }
    Vexo::Services::ConnectorSkinAssetService& ConnectorSkinAssetService() override { return connectors; }
    Vexo::Services::PetSkinAssetService& PetSkinAssetService() override { return pets; }
    Vexo::Services::VFXAssetService& VFXService() override { return vfx; }
    void Clean() override {}
    std::shared_ptr<Vexo::Services::BlueprintPool> pool = std::make_shared<Vexo::Services::BlueprintPool>();
    Vexo::Services::PopupAssetService popups{pool};
    Vexo::Services::ShopAssetService shop{pool};
    Vexo::Services::PlumberSkinAssetService plumbers;
    Vexo::Services::ConnectorSkinAssetService connectors;
    Vexo::Services::PetSkinAssetService pets;
    Vexo::Services::VFXAssetService vfx{pool};
};

// What the shown captions were told, kept after their objects are gone.
struct CaptionLog {
    std::string text;
    float delay = -1.f;
    float maxTextSize = 0.f;
    float bounceTime = 0.f;
    int stops = 0;
};

struct FakeAnnouncer : engine::scene::Cloneable<FakeAnnouncer>, ITutorialAnnouncer {
    void Initialize(const std::string& text, float delay, float maxTextSize, float bounceTime) override {
        *log = {text, delay, maxTextSize, bounceTime, log->stops};
    }
    void Stop() override { ++log->stops; }
    std::shared_ptr<CaptionLog> log = std::make_shared<CaptionLog>();
};

class TouchWorld : public PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        namespace Ioc = Modules::Trellon::Ioc;
        auto& container = Vexo::Services::ServicesHub::Instance().Container();
        Ioc::AddSingletonService<FakeInput, IInputService>(container, input);
        Ioc::AddSingletonService<FakeAssets, Vexo::Services::IAssetServices>(container, assets);
        SceneObject& cameraObject = SceneObject::Create("GameCamera");
        cameraObject.GetTransform().SetPosition({0.f, 0.f, -10.f});
        camera = &cameraObject.AddComponent<engine::render::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(10.f);
        host->gameCamera = camera;
        host->gameRoot = &SceneObject::Create("GameRoot").GetTransform();
        host->levelObject = &SceneObject::Create("Level");
    }

    // An effect template "VFX_<name>" with a particle system, served by the effect service.
    void AddEffect(const std::string& name) {
        std::shared_ptr<SceneObject> effect = SceneObject::CreateDetached("VFX_" + name);
        effect->AddComponent<engine::render::ParticleSystem>();
        assets->pool->TryAdd(Vexo::Services::VFXAssetService::VFXEffectPath(name), effect);
    }

    // A caption template, a text root in the world and the UI the caption goes under.
    std::shared_ptr<CaptionLog> AddCaption() {
        std::shared_ptr<SceneObject> caption = SceneObject::CreateDetached("TutorAnnouncer");
        auto& announcer = caption->AddComponent<FakeAnnouncer>();
        assets->pool->TryAdd(ITutorialAnnouncer::BlueprintPath, caption);
        host->tutorialTextRoot = &SceneObject::Create("TextRoot").GetTransform();
        SceneObject& ui = SceneObject::Create("UiCamera");
        host->uiCamera = &ui.AddComponent<engine::render::Camera>();
        host->activeScreenParent = &SceneObject::Create("Screens").GetTransform();
        return announcer.log;
    }

    // The screen pixel of a world point, as pointer events carry it.
    engine::Vector2 ScreenOf(Vector3 world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // World units per screen pixel.
    float PixelsPerUnit() const { return ScreenOf({1.f, 0.f, 0.f}).x - ScreenOf({0.f, 0.f, 0.f}).x; }

    void Tap(Vector3 world) { input->down.Raise(PointerEventData{ScreenOf(world), ScreenOf(world)}); }
    void Drag(engine::Vector2 press, engine::Vector2 position) { input->drag.Raise(PointerEventData{position, press}); }

    size_t Played(const std::string& key) const {
        return static_cast<size_t>(std::count(sounds->played.begin(), sounds->played.end(), key));
    }

    std::shared_ptr<FakeInput> input = std::make_shared<FakeInput>();
    std::shared_ptr<FakeAssets> assets = std::make_shared<FakeAssets>();
    engine::render::Camera* camera = nullptr;
};

ENGINE_REGISTER_TYPE_INLINE(FakeInput) {
    r.Interface<IInputService>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeAssets) {
    r.Interface<Vexo::Services::IAssetServices>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeAnnouncer) {
    r.Name("PuzzleTest.FakeAnnouncer").Base<engine::scene::Component>().Interface<ITutorialAnnouncer>();
}

}  // namespace PuzzleTest
