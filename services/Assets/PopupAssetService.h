#pragma once
// Popup blueprints by popup kind.
#include <map>

#include "engine/core/meta/TypeRegistry.h"
#include "services/Assets/AssetServiceBase.h"

namespace Vexo::Services {

enum class PopupType { None = 0, Settings = 1, DailyReward = 2 };
ENGINE_DECLARE_TYPE(PopupType);

class PopupAssetService : public AssetServiceBase {
public:
    static constexpr std::string_view PopupsPrefix = "Gui/Popups/Gui_Popups_";
    static const std::map<PopupType, std::string>& TypeToName();

    explicit PopupAssetService(std::shared_ptr<BlueprintPool> pool = nullptr) : AssetServiceBase(std::move(pool)) {}

    // Null (with an error log) for a kind without a popup (None).
    Blueprint Load(PopupType popupType) const;
};

}  // namespace Vexo::Services
