/*
 * Places a tutorial caption on the active screen at the point where the game camera sees the
 * segment's text root. Show makes the caption and returns its announcer, ObjectOf turns that into
 * the scene object a caller can hold by reference, and Remove takes that reference to end the
 * caption.
 */
#include "puzzle/Host/TutorialCaption.h"

#include "engine/core/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "puzzle/Host/PuzzleHost.h"
#include "services/Assets/IAssetServices.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Pipes {

ITutorialAnnouncer* TutorialCaption::Show(const std::string& textKey, float bounceTime) {
    const std::shared_ptr<IPuzzleHost> host = PuzzleHost::Get();
    if (!host) return nullptr;
    engine::scene::Transform* textRoot = host->TutorialTextRoot();
    // A missing host or text root just means there is no caption to show, so it is not logged,
    // unlike the failures below.
    if (!textRoot) return nullptr;
    engine::render::Camera* gameCamera = host->GameCamera();
    engine::render::Camera* uiCamera = host->UiCamera();
    engine::scene::Transform* screenParent = host->ActiveScreenParent();
    auto assets = Modules::Trellon::Ioc::GetService<Vexo::Services::IAssetServices>(
        Vexo::Services::ServicesHub::Instance().Container());
    if (!gameCamera || !uiCamera || !screenParent || !assets) {
        engine::Log::Error("Tutorial caption '" + textKey + "': no game camera, UI camera, active screen or assets");
        return nullptr;
    }
    const auto blueprint = assets->Popups().LoadBlueprint(ITutorialAnnouncer::BlueprintPath);
    if (!blueprint) {
        engine::Log::Error(std::string("Tutorial caption: no template at ") + ITutorialAnnouncer::BlueprintPath);
        return nullptr;
    }
    engine::scene::SceneObject& caption = engine::scene::Instantiate(blueprint.get(), screenParent);
    auto* announcer = caption.GetComponent<ITutorialAnnouncer>();
    if (!announcer) {
        engine::Log::Error("Tutorial caption: the template has no announcer");
        // The copy is already under the screen by now, so it has to be destroyed before giving up.
        engine::scene::Destroy(&caption);
        return nullptr;
    }
    engine::Vector3 viewport = gameCamera->WorldToViewportPoint(textRoot->Position());
    // Shifts the origin from the viewport's corner to its centre, so the result is an offset from
    // the middle of the screen. A root at viewport y 0.75 becomes 0.25; on a UI camera 1000 pixels
    // high that is 250 pixels, or 125 local units at a canvas scale of 2.
    viewport.x -= 0.5f;
    viewport.y -= 0.5f;
    const float scale = host->CanvasScaleFactor();
    engine::Vector3 local = uiCamera->ViewportToScreenPoint(viewport);
    if (scale != 0.f) local = local / scale;
    caption.GetTransform().SetLocalPosition(local);
    announcer->Initialize(textKey, 0.f, MaxTextSize, bounceTime);
    return announcer;
}

engine::scene::SceneObject* TutorialCaption::ObjectOf(ITutorialAnnouncer* announcer) {
    // The interface is not itself a component, so a dynamic cast crosses over to the component
    // side. A null announcer gives null.
    auto* component = dynamic_cast<engine::scene::Component*>(announcer);
    return component ? &component->GetSceneObject() : nullptr;
}

void TutorialCaption::Remove(engine::scene::Ref<engine::scene::SceneObject>& captionObject) {
    // With an empty reference nothing is stopped or destroyed, so calling this twice does no harm.
    if (engine::scene::SceneObject* object = captionObject.Get()) {
        if (auto* announcer = object->GetComponent<ITutorialAnnouncer>()) announcer->Stop();
        engine::scene::Destroy(object);
    }
    captionObject = nullptr;
}

}  // namespace Sprocklet::Pipes
