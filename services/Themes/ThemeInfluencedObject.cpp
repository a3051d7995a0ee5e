/*
 * Repaints a scene object when the level service announces a segment start or an initialised
 * lobby. Both handlers lead to SetThemeValues, which looks up the theme's data, keeps it in `info`
 * and switches on the object's type to change materials, property blocks or view components; a
 * changeable item swaps its children instead. The cached renderer and the property block come from
 * UpdateComponents, which OnWake runs and RequireRenderer runs if the block is still missing.
 * Apart from theming, OnShadowClick hides and restores the shadow through one remembered value.
 */
#include "services/Themes/ThemeInfluencedObject.h"

#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "services/Common/EnumNames.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Themes/IThemedViews.h"
#include "services/Themes/ThemesData.h"

namespace Vexo::Services {

using Kind = ThemeInfluencedObject::ThemeInfluencedObjectType;

ENGINE_REGISTER_TYPE(ThemeInfluencedObject::ThemeInfluencedObjectType) {
    using enum ThemeInfluencedObject::ThemeInfluencedObjectType;
    r.Name("Vexo.Services.ThemeInfluencedObject.ThemeInfluencedObjectType");
    r.Value("None", None).Value("BackWall", BackWall).Value("WallBricks", WallBricks).Value("Floor", Floor);
    r.Value("Bathroom", Bathroom).Value("Hose", Hose).Value("Connector", Connector).Value("Pipe", Pipe);
    r.Value("SpecialRoom", SpecialRoom).Value("UniversalShadowItem", UniversalShadowItem);
    r.Value("PipeConnector", PipeConnector).Value("Valve", Valve).Value("SpecialPipeShadow", SpecialPipeShadow);
    r.Value("GeneralAtlasItem", GeneralAtlasItem).Value("SandObstacle", SandObstacle);
    r.Value("SandObstacleWall", SandObstacleWall).Value("MetaBack", MetaBack);
    r.Value("MetaGeneralAtlasItem", MetaGeneralAtlasItem).Value("ChangeableItem", ChangeableItem);
}

// Pairs a list of themes with the item shown for them; FindEntry searches the list and
// ApplyChangeableItem instantiates the item.
ENGINE_REGISTER_TYPE(ThemeInfluencedObject::ChangeableItemEntry) {
    r.Name("Vexo.Services.ThemeInfluencedObject.ChangeableItemEntry")
        .Field("themes", &ThemeInfluencedObject::ChangeableItemEntry::themes)
        .Field("item", &ThemeInfluencedObject::ChangeableItemEntry::item);
}

ENGINE_REGISTER_TYPE(ThemeInfluencedObject) {
    r.Name("Vexo.Services.ThemeInfluencedObject").Base<engine::scene::Component>();
    r.Field("type", &ThemeInfluencedObject::type)
        .Field("isNoMaterial", &ThemeInfluencedObject::isNoMaterial)
        .Field("changeableItemsByThemes", &ThemeInfluencedObject::changeableItemsByThemes);
}

// Creates the block only once but looks the renderer up afresh, so a repeated call refreshes the
// renderer and keeps the block.
void ThemeInfluencedObject::UpdateComponents() {
    if (!block) block.emplace();
    meshRenderer = GetSceneObject().GetComponent<engine::render::MeshRenderer>();
}

void ThemeInfluencedObject::OnWake() {
    UpdateComponents();
    // The level service belongs to the level runtime: without it nothing re-themes the object.
    levelService = Modules::Trellon::Ioc::GetService<ILevelService>(ServicesHub::Instance().Container());
    if (!levelService) return;
    // OnDestroy removes both subscriptions by the same object and method, so a handler added here
    // needs its counterpart there.
    levelService->OnSegmentStart().Add(
        GetOwner(), engine::Delegate<void(ILevelService::LevelRef)>(this, &ThemeInfluencedObject::OnSegmentStart));
    levelService->OnLobbyInitialized().Add(
        GetOwner(), engine::Delegate<void(ThemeType)>(this, &ThemeInfluencedObject::OnLobbyInitialized));
}

void ThemeInfluencedObject::OnDestroy() {
    if (!levelService) return;
    levelService->OnSegmentStart().Remove(this, &ThemeInfluencedObject::OnSegmentStart);
    levelService->OnLobbyInitialized().Remove(this, &ThemeInfluencedObject::OnLobbyInitialized);
}

void ThemeInfluencedObject::OnSegmentStart(ILevelService::LevelRef level) {
    // The level class lives above this folder; it tells its theme through IThemedLevel.
    const auto& handle = level.HandleBlock();
    // An empty handle or a level that does not implement IThemedLevel leaves the present look as
    // it is.
    const auto* themed = handle ? dynamic_cast<const IThemedLevel*>(handle->object) : nullptr;
    if (themed) SetThemeValues(themed->CurrentThemeType());
}

void ThemeInfluencedObject::OnLobbyInitialized(ThemeType themeType) {
    SetThemeValues(themeType);
}

// Guard shared by the drawing code: once it returns a renderer, `block` exists too and may be
// dereferenced. It returns null after logging when there is no mesh renderer; `what` only labels
// that message.
engine::render::MeshRenderer* ThemeInfluencedObject::RequireRenderer(const char* what) {
    if (!block) UpdateComponents();
    if (auto* renderer = meshRenderer.Get()) return renderer;
    engine::Log::Error(std::string("ThemeInfluencedObject: '") + GetSceneObject().Name() + "' (" + what +
                       ") has no mesh renderer; the theme is not applied.");
    return nullptr;
}

// Needs a non-null `info`, which SetThemeValues checks before any call.
void ThemeInfluencedObject::ApplyShadowColor() {
    auto* renderer = RequireRenderer("shadow");
    if (!renderer) return;
    // Reading the block first carries over overrides already on the renderer, such as the shadow
    // offset OnShadowClick writes for a pipe.
    renderer->GetPropertyBlock(*block);
    block->SetColor(PipeShadowColorId, info->pipeShadowColor);
    renderer->SetPropertyBlock(*block);
}

void ThemeInfluencedObject::SetThemeValues(ThemeType themeType) {
    auto themes = Sprocklet::Data::DataHub::Instance()->ThemesData<ThemesData>();
    info = themes ? themes->GetThemeInfoByType(themeType) : nullptr;
    const int kind = static_cast<int>(type);
    // The range is written in numbers, so a type numbered above 18 is ignored until this bound is
    // raised.
    if (kind < 1 || kind > 18) return;
    // Comes before the null check on `info`: a changeable item needs only the theme type and its
    // own list, so it is swapped even when the theme has no data.
    if (type == Kind::ChangeableItem) {
        ApplyChangeableItem(themeType);
        return;
    }
    if (!info) return;  // logged by the lookup
    const char* kindName = nullptr;
    switch (type) {
        case Kind::BackWall:
            if (auto* renderer = RequireRenderer("BackWall")) {
                engine::scene::Transform& transform = GetTransform();
                const engine::Vector3 position = transform.Position();
                // Only the depth changes; x and y are kept.
                transform.SetPosition({position.x, position.y, static_cast<float>(HoseZOffset)});
                renderer->SetSharedMaterial(info->backMaterial);
                ApplyShadowColor();
            }
            break;
        case Kind::WallBricks:
        case Kind::GeneralAtlasItem:
        case Kind::MetaBack:
        case Kind::MetaGeneralAtlasItem: {
            auto* renderer = RequireRenderer("material");
            if (!renderer) break;
            // A general atlas item takes the floor material but none of Floor's shadow overrides.
            // The final branch stands for MetaGeneralAtlasItem, so a case label added above needs
            // its own test here.
            renderer->SetSharedMaterial(type == Kind::WallBricks         ? info->bricksMaterial
                                        : type == Kind::GeneralAtlasItem ? info->floorMaterial
                                        : type == Kind::MetaBack         ? info->metaBackMaterial
                                                                         : info->metaFloorMaterial);
            break;
        }
        case Kind::Floor:
            if (auto* renderer = RequireRenderer("Floor")) {
                renderer->SetSharedMaterial(info->floorMaterial);
                renderer->GetPropertyBlock(*block);
                block->SetColor(PipeShadowColorId, info->pipeShadowColor);
                // Forces the offset to zero, replacing any value read from the renderer, and
                // shares one block write with the colour.
                block->SetFloat(PipeShadowOffsetId, 0.f);
                renderer->SetPropertyBlock(*block);
            }
            break;
        case Kind::Bathroom:
        case Kind::SpecialRoom: {
            kindName = type == Kind::Bathroom ? "Bathroom" : "SpecialRoom";
            auto* renderer = RequireRenderer(kindName);
            if (!renderer) break;
            auto materials = renderer->SharedMaterials();
            // Slot 1 is dereferenced below, so a short list or an empty second slot is refused
            // before slot 0 is changed.
            if (materials.size() < 2 || !materials[1]) {
                engine::Log::Error(std::string("ThemeInfluencedObject: '") + GetSceneObject().Name() + "' (" +
                                   kindName + ") has no second material; the theme is not applied.");
                break;
            }
            // A special room gets the bathroom material as well; the two types differ only in the
            // texture given to the second material.
            materials[0] = info->bathroomMaterial;
            renderer->SetSharedMaterials(materials);
            // The texture goes into the shared material itself, not into a property block, so it
            // shows on whatever else uses that material.
            renderer->SharedMaterials()[1]->SetTexture(
                BathroomTextureId, type == Kind::Bathroom ? info->bathroomTexture : info->specialTexture);
            ApplyShadowColor();
            break;
        }
        case Kind::Hose: {
            auto* renderer = RequireRenderer("Hose");
            const auto material = renderer ? renderer->SharedMaterial() : nullptr;
            if (!material) break;
            // The hose colours are written to the shared material as well, so hoses sharing it
            // change together.
            material->SetColor(HoseMainColorId, info->hoseColor);
            material->SetColor(HoseSecondMainColorId, info->hoseSecondColor);
            material->SetColor(HoseOutlineColorId, info->hoseOutlineColor);
            material->SetColor(HoseShadowColorId, info->hoseShadowColor);
            break;
        }
        case Kind::Connector: {
            auto* tweener = GetSceneObject().GetComponent<IThemedHoseConnector>();
            if (!tweener) {
                engine::Log::Error("ThemeInfluencedObject: the connector '" + GetSceneObject().Name() +
                                   "' has no hose connector tweener; the theme is not applied.");
                break;
            }
            // With isNoMaterial set, only the outline colour follows the theme.
            tweener->SetMaterial(isNoMaterial ? nullptr : info->connectorsMaterial);
            tweener->SetOutlineColor(info->pipeShadowColor);
            break;
        }
        case Kind::Pipe:
            // The flow view is optional; the pipe's own renderer gets the shadow colour either
            // way.
            if (auto* view = GetSceneObject().GetComponentInParent<IThemedPipeFlowView>(true))
                view->SetShadowColor(info->pipeShadowColor);
            ApplyShadowColor();
            break;
        case Kind::UniversalShadowItem:
        case Kind::PipeConnector:
            ApplyShadowColor();
            break;
        case Kind::Valve:
            // An either-or choice: a blink tweener takes the colour alone, and the renderer's
            // block is written only when there is none.
            if (auto* tweener = GetSceneObject().GetComponentInParent<IThemedBlinkTweener>(true))
                tweener->SetOutlineColor(info->pipeShadowColor);
            else
                ApplyShadowColor();
            break;
        case Kind::SpecialPipeShadow:
            if (auto* renderer = RequireRenderer("SpecialPipeShadow")) {
                // Works on a local block, so the member block is left untouched while both shadow
                // colour properties get the same colour.
                engine::render::MaterialPropertyBlock fresh;
                renderer->GetPropertyBlock(fresh);
                fresh.SetColor(HoseShadowColorId, info->pipeShadowColor);
                fresh.SetColor(PipeShadowColorId, info->pipeShadowColor);
                renderer->SetPropertyBlock(fresh);
            }
            break;
        case Kind::SandObstacle:
        case Kind::SandObstacleWall:
            if (auto* renderer = RequireRenderer("sand")) {
                engine::render::MaterialPropertyBlock fresh;
                renderer->GetPropertyBlock(fresh);
                // The wall variant scales the same colour by 1.6, so a channel of 0.5 becomes 0.8.
                fresh.SetColor(SandObstacleColorId,
                               type == Kind::SandObstacle ? info->sandLevelWallColor : info->sandLevelWallColor * 1.6f);
                renderer->SetPropertyBlock(fresh);
            }
            break;
        default:
            break;
    }
}

// Makes two passes, first for the theme itself and then for ThemeType::None, which so marks the
// fallback entry. A None entry listed first still loses to a later exact match; within one pass
// the earliest entry wins. Null means neither was found.
const ThemeInfluencedObject::ChangeableItemEntry* ThemeInfluencedObject::FindEntry(ThemeType themeType) const {
    for (ThemeType wanted : {themeType, ThemeType::None})
        for (const auto& entry : changeableItemsByThemes)
            for (ThemeType listed : entry.themes)
                if (listed == wanted) return &entry;
    return nullptr;
}

void ThemeInfluencedObject::ApplyChangeableItem(ThemeType themeType) {
    engine::scene::Transform& transform = GetTransform();
    // Detached first, so the loop does not see a child whose destruction is deferred.
    while (transform.ChildCount() > 0) {
        engine::scene::Transform& child = transform.Child(0);
        child.SetParent(nullptr);
        engine::scene::Destroy(&child.GetSceneObject());
    }
    const ChangeableItemEntry* entry = FindEntry(themeType);
    // The old children are already gone here, so a theme without an entry or item leaves the
    // object empty.
    if (!entry || !entry->item) return;
    engine::scene::SceneObject& shown = engine::scene::Instantiate(entry->item.get(), &transform);
    shown.GetTransform().SetLocalPosition({0, 0, 0});
    // Themed objects inside the new copy are given the theme directly instead of waiting for the
    // next level event, and a nested changeable item repeats the swap for itself. UpdateComponents
    // goes first, because an object that has not woken has no renderer cached.
    for (ThemeInfluencedObject* themed : shown.GetComponentsInChildren<ThemeInfluencedObject>(true)) {
        themed->UpdateComponents();
        themed->SetThemeValues(themeType);
    }
}

// Reads the value from the renderer's property block or from its shared material; a missing
// renderer or material gives 0.
float ThemeInfluencedObject::ReadShadow(int id, bool fromBlock) {
    auto* renderer = RequireRenderer("shadow");
    if (!renderer) return 0.f;
    if (fromBlock) {
        renderer->GetPropertyBlock(*block);
        return block->GetFloat(id);
    }
    const auto material = renderer->SharedMaterial();
    return material ? material->GetFloat(id) : 0.f;
}

// `freshBlock` counts only when `toBlock` is true: it picks a local block in place of the member
// one. Either is filled from the renderer first, so its other overrides survive the write.
void ThemeInfluencedObject::WriteShadow(int id, float value, bool toBlock, bool freshBlock) {
    auto* renderer = RequireRenderer("shadow");
    if (!renderer) return;
    if (!toBlock) {
        if (const auto material = renderer->SharedMaterial()) material->SetFloat(id, value);
        return;
    }
    engine::render::MaterialPropertyBlock fresh;
    engine::render::MaterialPropertyBlock& target = freshBlock ? fresh : *block;
    renderer->GetPropertyBlock(target);
    target.SetFloat(id, value);
    renderer->SetPropertyBlock(target);
}

// Switching off remembers the current value in baseShadowYPos and writes 0; switching on writes
// the remembered value back. An offset of 0.3 is stored on the way off and restored on the way on.
// Hose and Pipe read from the place they write to, so their calls must alternate: a second off in
// a row would remember the 0.
void ThemeInfluencedObject::OnShadowClick(bool isShadowOff) {
    switch (type) {
        case Kind::Hose:
            if (isShadowOff) baseShadowYPos = ReadShadow(ShadowRangeId, false);
            WriteShadow(ShadowRangeId, isShadowOff ? 0.f : baseShadowYPos, false, false);
            break;
        case Kind::Connector: {
            if (isShadowOff) baseShadowYPos = ReadShadow(PipeShadowOffsetId, false);
            if (auto* tweener = GetSceneObject().GetComponent<IThemedHoseConnector>())
                tweener->SetShadowPosition(isShadowOff ? 0.f : baseShadowYPos);
            break;
        }
        case Kind::Pipe:
            if (isShadowOff) baseShadowYPos = ReadShadow(PipeShadowOffsetId, true);
            WriteShadow(PipeShadowOffsetId, isShadowOff ? 0.f : baseShadowYPos, true, false);
            break;
        case Kind::PipeConnector:
            // Read from the material but written to the block, so the material keeps its value and
            // a repeated off still remembers the original offset.
            if (isShadowOff) baseShadowYPos = ReadShadow(PipeShadowOffsetId, false);
            WriteShadow(PipeShadowOffsetId, isShadowOff ? 0.f : baseShadowYPos, true, false);
            break;
        case Kind::SpecialPipeShadow:
            if (isShadowOff) baseShadowYPos = ReadShadow(ShadowRangeId, false);
            WriteShadow(ShadowRangeId, isShadowOff ? 0.f : baseShadowYPos, true, true);
            break;
        default:
            break;
    }
}

}  // namespace Vexo::Services
