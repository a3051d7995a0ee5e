#pragma once
// The themes asset ("Data/Themes/Data_Themes", through the data hub): one ThemeInfo per theme, the
// unlock order the current theme is picked from, and each theme's icon path.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SerializedDictionary.h"
#include "engine/render/Sprite.h"
#include "services/Themes/ThemeInfo.h"
#include "services/Themes/ThemeType.h"

namespace Vexo::Services {

class ThemesData {
public:
    // Null, with "No theme asset found: <type>" in the error log, for a theme without one.
    std::shared_ptr<ThemeInfo> GetThemeInfoByType(ThemeType themeType) const;
    // The unlock order's entry at the player's stored theme index (cyclically); None, with an error
    // log, when the order is empty.
    ThemeType GetCurrentThemeType() const;
    ThemeType GetNextThemeType() const;
    std::shared_ptr<ThemeInfo> GetCurrentThemeInfo() const { return GetThemeInfoByType(GetCurrentThemeType()); }
    // The theme's icon sprite; null (logged) for a theme without an icon path.
    std::shared_ptr<engine::render::Sprite> GetThemeIcon(ThemeType themeType) const;

    engine::content::SerializedDictionary<ThemeType, std::shared_ptr<ThemeInfo>> _themeInfos;
    std::vector<ThemeType> themesUnlockOrder;
    engine::content::SerializedDictionary<ThemeType, std::string> themeImages;

private:
    ThemeType AtOffset(int offset) const;
};

ENGINE_DECLARE_TYPE(ThemesData);

}  // namespace Vexo::Services
