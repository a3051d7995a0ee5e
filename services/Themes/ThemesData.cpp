/*
 * Answers theme queries from the themes asset and registers the asset's types. The player data
 * holds only a number, which is wrapped onto the unlock order to give a ThemeType; that type is
 * then the key for both the look and the icon. Failed lookups are logged and answered with null or
 * None, so callers have to handle both.
 */
#include "services/Themes/ThemesData.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "services/Common/EnumNames.h"
#include "services/Hub/ServicesHub.h"

namespace Vexo::Services {

ENGINE_REGISTER_TYPE(ThemeInfo) {
    using T = ThemeInfo;
    r.Name("Vexo.Services.ThemeInfo");
    r.Field("backMaterial", &T::backMaterial)
        .Field("bricksMaterial", &T::bricksMaterial)
        .Field("bathroomMaterial", &T::bathroomMaterial)
        .Field("bathroomTexture", &T::bathroomTexture)
        .Field("specialTexture", &T::specialTexture)
        .Field("hoseColor", &T::hoseColor)
        .Field("hoseSecondColor", &T::hoseSecondColor)
        .Field("hoseOutlineColor", &T::hoseOutlineColor)
        .Field("hoseShadowColor", &T::hoseShadowColor)
        .Field("connectorsMaterial", &T::connectorsMaterial)
        .Field("floorMaterial", &T::floorMaterial)
        .Field("pipeShadowColor", &T::pipeShadowColor)
        .Field("metaFloorMaterial", &T::metaFloorMaterial)
        .Field("metaBackMaterial", &T::metaBackMaterial)
        .Field("sandLevelWallColor", &T::sandLevelWallColor)
        .Field("liquidBackColor", &T::liquidBackColor);
}

ENGINE_REGISTER_TYPE(ThemesData) {
    r.Name("Vexo.Services.ThemesData");
    r.Field("_themeInfos", &ThemesData::_themeInfos)
        .Field("themesUnlockOrder", &ThemesData::themesUnlockOrder)
        .Field("themeImages", &ThemesData::themeImages);
}

std::shared_ptr<ThemeInfo> ThemesData::GetThemeInfoByType(ThemeType themeType) const {
    std::shared_ptr<ThemeInfo> info;
    // A key that is present but holds a null asset counts as missing and takes the error path too.
    if (_themeInfos.TryGetValue(themeType, info) && info) return info;
    engine::Log::Error("No theme asset found: " + EnumName(themeType));
    return nullptr;
}

ThemeType ThemesData::AtOffset(int offset) const {
    const int n = static_cast<int>(themesUnlockOrder.size());
    // An empty order has to leave here, because the modulo below would divide by zero.
    if (n == 0) {
        engine::Log::Error("ThemesData: the unlock order is empty; no theme is current.");
        return ThemeType::None;
    }
    // Widened before the offset is added, so an index near the int limit cannot overflow.
    const long long index =
        static_cast<long long>(ServicesHub::Instance().PlayerDataService()->CurrentTheme()) + offset;
    // C++ keeps the sign of the dividend in %, so n is added and the modulo taken again to land in
    // 0 .. n-1. With n = 5, index 7 gives 2 and index -1 gives (-1 + 5) % 5 = 4.
    return themesUnlockOrder[static_cast<size_t>((index % n + n) % n)];
}

ThemeType ThemesData::GetCurrentThemeType() const {
    return AtOffset(0);
}

// After the last entry this wraps to the first; with a single entry the next theme equals the
// current one.
ThemeType ThemesData::GetNextThemeType() const {
    return AtOffset(1);
}

std::shared_ptr<engine::render::Sprite> ThemesData::GetThemeIcon(ThemeType themeType) const {
    std::string path;
    if (!themeImages.TryGetValue(themeType, path)) {
        engine::Log::Info("<color=red>No theme icon found: </color>" + EnumName(themeType));
        return nullptr;
    }
    return engine::content::ContentManager::Load<engine::render::Sprite>(path);
}

}  // namespace Vexo::Services
