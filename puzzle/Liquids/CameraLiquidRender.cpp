/*
 * Draws one camera's view into a render texture that a child quad's material shows, and keeps that
 * camera's background in step with the level theme. Waking finds the camera and quad, builds the
 * texture, then subscribes to the level service's segment start. Each start picks a theme from the
 * level or, failing that, from the puzzle host, and passes it to ApplyTheme.
 */
#include "puzzle/Liquids/CameraLiquidRender.h"

#include "engine/core/base/Log.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "puzzle/Host/PuzzleHost.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Themes/IThemedViews.h"
#include "services/Themes/ThemesData.h"

namespace Sprocklet::Pipes {

using Vexo::Services::ILevelService;

void CameraLiquidRender::OnWake() {
    effectCamera = GetComponent<engine::render::Camera>();
    quadRenderer = GetComponentInChildren<engine::render::MeshRenderer>(true);
    if (auto* quad = quadRenderer.Get()) quad->GetSceneObject().SetActive(true);
    CreateRenderTexture();
    auto levelService =
        Modules::Trellon::Ioc::GetService<ILevelService>(Vexo::Services::ServicesHub::Instance().Container());
    if (!levelService) return;
    levelService->OnSegmentStart().Add(
        GetOwner(), engine::Delegate<void(ILevelService::LevelRef)>(this, &CameraLiquidRender::OnSegmentStart));
}

// Without a camera nothing is built and the texture stays null, so callers of Texture() must allow
// for that. The material is the renderer's shared one, so whatever else uses it gets this texture
// too.
void CameraLiquidRender::CreateRenderTexture() {
    auto* camera = effectCamera.Get();
    if (!camera) {
        engine::Log::Error("CameraLiquidRender '" + GetSceneObject().Name() + "': no camera on its object");
        return;
    }
    texture = std::make_shared<engine::render::RenderTexture>(camera->PixelWidth(), camera->PixelHeight(), 24);
    if (auto* quad = quadRenderer.Get())
        if (auto material = quad->SharedMaterial()) material->SetTexture("_MainTex", texture);
    camera->SetTargetTexture(texture);
}

void CameraLiquidRender::OnSegmentStart(ILevelService::LevelRef level) {
    const auto& handle = level.HandleBlock();
    // A level without a handle, or whose object is not themed, gives null here and the host's
    // current theme is used instead.
    const auto* themed = handle ? dynamic_cast<const Vexo::Services::IThemedLevel*>(handle->object) : nullptr;
    if (themed) {
        ApplyTheme(themed->CurrentThemeType());
    } else if (auto host = PuzzleHost::Get()) {
        ApplyTheme(host->CurrentLevelThemeType());
    }
}

void CameraLiquidRender::ApplyTheme(Vexo::Services::ThemeType theme) {
    auto* camera = effectCamera.Get();
    auto themes = Sprocklet::Data::DataHub::Instance()->ThemesData<Vexo::Services::ThemesData>();
    auto info = themes ? themes->GetThemeInfoByType(theme) : nullptr;
    // Leaving early keeps whatever background the camera had before.
    if (!camera || !info) return;  // a missing theme is logged by the lookup
    engine::Color back = info->liquidBackColor;
    // Alpha is zeroed before the scaling, so the multiplier cannot bring it back; with the default
    // of 2 a red of 0.3 becomes 0.6.
    back.a = 0.f;
    camera->SetBackgroundColor(back * backColorMultiplier);
}

ENGINE_REGISTER_TYPE(CameraLiquidRender) {
    r.Name("Sprocklet.Pipes.CameraLiquidRender").Base<engine::scene::Component>();
    r.Field("backColorMultiplier", &CameraLiquidRender::backColorMultiplier);
}

}  // namespace Sprocklet::Pipes
