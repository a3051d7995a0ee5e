#pragma once
// Visual effects by game vocabulary: spouts by connector kind and liquid, final and connect effects by
// liquid, the emotion shown over a segment, other in-game and UI effects by effect name, liquid icons
// and the droplet container.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "services/Assets/AssetServiceBase.h"
#include "services/Common/EnumNames.h"
#include "services/Data/Pipes/PipeTypes.h"

namespace Vexo::Services {

class VFXAssetService : public AssetServiceBase {
public:
    using LiquidType = Sprocklet::Pipes::LiquidType;
    using ConnectorEffectType = Sprocklet::Pipes::ConnectorEffectType;

    static constexpr std::string_view InGamePrefix = "VFX/InGame/VFX_";
    static constexpr std::string_view InGameOtherPrefix = "VFX/InGame/Other/VFX_";
    static constexpr std::string_view UiPrefix = "VFX/Ui/VFX_";
    static constexpr std::string_view InGameLiquidIconPrefix = "VFX/InGame/LiquidIcons/Icon_";
    static constexpr std::string_view InGameConnectPrefix = "VFX/InGame/ConnectEffects/VFX_";

    explicit VFXAssetService(std::shared_ptr<BlueprintPool> pool = nullptr) : AssetServiceBase(std::move(pool)) {}

    // Null for liquid None, and (with an error log) for a connector kind without a spout (None).
    Blueprint LoadWaterEffect(LiquidType liquidType, ConnectorEffectType connectorType) const;
    Blueprint LoadFinalCharacterEffect(LiquidType finalLiquid) const;
    Blueprint LoadConnectEffect(LiquidType finalLiquid) const;
    // The liquid's emotion; a smile turns into a heart on odd segments of the running level.
    Blueprint LoadSegemntScreenEffect(LiquidType finalLiquid) const;
    // Effects by the name of their effect kind (the level runtime's VFXEffectType, e.g. "SkinChange_00").
    Blueprint LoadVFXEffect(std::string_view effectType) const;
    Blueprint LoadUiVFXEffect(std::string_view effectType) const;
    template <class E>
    requires std::is_enum_v<E> Blueprint LoadVFXEffect(E effectType)
    const { return LoadVFXEffect(EnumName(effectType)); }
    template <class E>
    requires std::is_enum_v<E> Blueprint LoadUiVFXEffect(E effectType)
    const { return LoadUiVFXEffect(EnumName(effectType)); }
    // Null for None.
    Blueprint LoadLiquidIcon(LiquidType liquidType) const;
    Blueprint LoadVFXLiquidContainer() const;

    // The resource paths behind the loads above; empty where the load yields null.
    static std::optional<std::string> WaterEffectPath(LiquidType liquidType, ConnectorEffectType connectorType);
    static std::optional<std::string> FinalCharacterEffectPath(LiquidType finalLiquid);
    static std::optional<std::string> ConnectEffectPath(LiquidType finalLiquid);
    static std::optional<std::string> LiquidIconPath(LiquidType liquidType);
    static std::string VFXEffectPath(std::string_view effectType);
    static std::string UiVFXEffectPath(std::string_view effectType);
    static std::string LiquidContainerPath();
    // The emotion effect kind of a liquid on a segment index ("Emotion_Smile", "Emotion_Heart", ...).
    static std::optional<std::string> SegmentScreenEffectType(LiquidType finalLiquid, int segmentIndex);

private:
    Blueprint LoadIfAny(const std::optional<std::string>& path) const;
};

}  // namespace Vexo::Services
