#pragma once
// A themed object of a segment, the lobby or the meta scenes: applies a theme's material, texture or
// colours to itself according to its kind, at every segment start and lobby initialization while it
// lives, and when the level runtime asks. A kind whose theme, renderer or helper is missing is skipped
// with an error log.
#include <memory>
#include <optional>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "services/Interfaces/ILevelService.h"
#include "services/Themes/ThemeInfo.h"
#include "services/Themes/ThemeType.h"

namespace Vexo::Services {

class ThemeInfluencedObject : public engine::content::SerializedComponent<ThemeInfluencedObject> {
public:
    enum class ThemeInfluencedObjectType {
        None = 0,
        BackWall = 1,
        WallBricks = 2,
        Floor = 3,
        Bathroom = 4,
        Hose = 5,
        Connector = 6,
        Pipe = 7,
        SpecialRoom = 8,
        UniversalShadowItem = 9,
        PipeConnector = 10,
        Valve = 11,
        SpecialPipeShadow = 12,
        GeneralAtlasItem = 13,
        SandObstacle = 14,
        SandObstacleWall = 15,
        MetaBack = 16,
        MetaGeneralAtlasItem = 17,
        ChangeableItem = 18,
    };

    // One authored entry of a changeable item: the object shown for these themes.
    struct ChangeableItemEntry {
        std::vector<ThemeType> themes;
        std::shared_ptr<engine::scene::SceneObject> item;
    };

    static constexpr int HoseZOffset = 50;

    const int HoseMainColorId = engine::render::Shader::PropertyToID("_Color1");
    const int HoseSecondMainColorId = engine::render::Shader::PropertyToID("_Color2");
    const int HoseOutlineColorId = engine::render::Shader::PropertyToID("_OutlineColor");
    const int HoseShadowColorId = engine::render::Shader::PropertyToID("_ShadowColor");
    const int PipeShadowColorId = engine::render::Shader::PropertyToID("_OutlineColor");
    const int PipeShadowOffsetId = engine::render::Shader::PropertyToID("_OutlineRange");
    const int SandObstacleColorId = engine::render::Shader::PropertyToID("_TintColor");
    const int BathroomTextureId = engine::render::Shader::PropertyToID("_MainTex");
    const int ShadowRangeId = engine::render::Shader::PropertyToID("_ShadowRange");

    ThemeInfluencedObjectType Type() const { return type; }
    void SetType(ThemeInfluencedObjectType value) { type = value; }
    // The theme applied last (null before the first, or for a theme without one).
    const std::shared_ptr<ThemeInfo>& Info() const { return info; }

    void UpdateTheme(ThemeType themeType) { SetThemeValues(themeType); }
    void UaSetTheme(ThemeType themeType) { SetThemeValues(themeType); }
    // Creates the property block when there is none and caches the object's mesh renderer.
    void UpdateComponents();
    void SetThemeValues(ThemeType themeType);
    // Off saves the kind's shadow value and writes 0; on writes the saved value back.
    void OnShadowClick(bool isShadowOff);

    ThemeInfluencedObjectType type = ThemeInfluencedObjectType::None;
    bool isNoMaterial = false;
    std::vector<ChangeableItemEntry> changeableItemsByThemes;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void OnSegmentStart(ILevelService::LevelRef level);
    void OnLobbyInitialized(ThemeType themeType);
    // The renderer, or null with an error naming what needed it.
    engine::render::MeshRenderer* RequireRenderer(const char* what);
    // Reads the renderer's overrides into `block`, sets the shadow colour, writes them back.
    void ApplyShadowColor();
    void ApplyChangeableItem(ThemeType themeType);
    const ChangeableItemEntry* FindEntry(ThemeType themeType) const;
    float ReadShadow(int id, bool fromBlock);
    void WriteShadow(int id, float value, bool toBlock, bool freshBlock);

    std::shared_ptr<ILevelService> levelService;
    std::shared_ptr<ThemeInfo> info;
    engine::Ref<engine::render::MeshRenderer> meshRenderer;
    std::optional<engine::render::MaterialPropertyBlock> block;
    float baseShadowYPos = 0.f;
};

ENGINE_DECLARE_TYPE(ThemeInfluencedObject::ThemeInfluencedObjectType);
ENGINE_DECLARE_TYPE(ThemeInfluencedObject::ChangeableItemEntry);
ENGINE_DECLARE_TYPE(ThemeInfluencedObject);

}  // namespace Vexo::Services
