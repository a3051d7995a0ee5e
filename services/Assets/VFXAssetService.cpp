/*
 * Maps liquids, connector kinds and effect names to blueprint paths and loads them. The static
 * path functions decide whether an effect exists and return an empty optional when it does not;
 * the loads turn that into a null blueprint through LoadIfAny. Final, connect and emotion names
 * come from one table indexed by liquid value, while spout and icon names are built from enum
 * names. The segment emotion also depends on the running level's current segment.
 */
#include "services/Assets/VFXAssetService.h"

#include <array>

#include "engine/core/base/Log.h"
#include "services/Data/Levels/ActiveLevelInfo.h"

namespace Vexo::Services {
namespace {

using Sprocklet::Pipes::ConnectorEffectType;
using Sprocklet::Pipes::LiquidType;

// One table row per liquid. Rows are found by position, so their order must follow the numeric
// values of LiquidType; a liquid inserted in the middle without its row would shift the effects of
// those after it.
struct LiquidEffects {
    const char* finalEffect;    // LiquidTypeToItemType
    const char* connectEffect;  // LiquidTypeToConnectEffect
    const char* emotion;        // LiquidTypeToEmojiEffectType
};

// By liquid value, None to Money.
constexpr std::array<LiquidEffects, 8> kLiquidEffects{{
    {"Final_Bubbles", "PipeConnect_Empty", "Emotion_Fire"},
    {"Final_Water", "PipeConnect_Water", "Emotion_Smile"},
    {"Final_Acid", "PipeConnect_Acid", "Emotion_Acid"},
    {"Final_Fire", "PipeConnect_Fire", "Emotion_Fire"},
    {"Final_Foam", "PipeConnect_Foam", "Emotion_Smile"},
    {"Final_Petrol", "PipeConnect_Petrol", "Emotion_Fire"},
    {"Final_Waste", "PipeConnect_Waste", "Emotion_Acid"},
    {"Final_Money", "PipeConnect_Money", "Emotion_Smile"},
}};
// Held as string_view so that comparing a table entry with it compares the characters, not the
// pointers of two literals.
constexpr std::string_view kSmile = "Emotion_Smile";
constexpr std::string_view kHeart = "Emotion_Heart";

// The table row of a liquid; null with an error for a value outside the enumeration.
const LiquidEffects* EffectsOf(LiquidType liquid) {
    // A negative value becomes a very large size_t, so the single upper-bound test rejects it too.
    const auto index = static_cast<size_t>(liquid);
    if (index < kLiquidEffects.size()) return &kLiquidEffects[index];
    engine::Log::Error("VFXAssetService: no effects for liquid " + std::to_string(static_cast<int>(liquid)));
    return nullptr;
}

std::string Join(std::string_view root, std::string_view prefix, std::string_view name) {
    std::string path(root);
    path.append(prefix).append(name);
    return path;
}

}  // namespace

std::optional<std::string> VFXAssetService::WaterEffectPath(LiquidType liquidType, ConnectorEffectType connectorType) {
    // None is tested first and returns quietly; EffectsOf is called here just as a range check,
    // and logs an error for a value past the table. None does have a table row, so the final and
    // connect effects still give a path for it.
    if (liquidType == LiquidType::None || !EffectsOf(liquidType)) return std::nullopt;
    if (connectorType != ConnectorEffectType::Pipe && connectorType != ConnectorEffectType::Hose &&
        connectorType != ConnectorEffectType::Shower) {
        engine::Log::Error("VFXAssetService: no spout effect for connector kind " + EnumName(connectorType));
        return std::nullopt;
    }
    // Connector first, then liquid: with members named Pipe and Money, the path ends in
    // "VFX/InGame/VFX_Pipe_Money". Both names come from the enum registration, so renaming a
    // member there changes which asset is loaded.
    return Join(BlueprintsRoot, InGamePrefix, EnumName(connectorType) + "_" + EnumName(liquidType));
}

std::optional<std::string> VFXAssetService::FinalCharacterEffectPath(LiquidType finalLiquid) {
    const LiquidEffects* effects = EffectsOf(finalLiquid);
    if (!effects) return std::nullopt;
    return Join(BlueprintsRoot, InGamePrefix, effects->finalEffect);
}

std::optional<std::string> VFXAssetService::ConnectEffectPath(LiquidType finalLiquid) {
    const LiquidEffects* effects = EffectsOf(finalLiquid);
    if (!effects) return std::nullopt;
    return Join(BlueprintsRoot, InGameConnectPrefix, effects->connectEffect);
}

std::optional<std::string> VFXAssetService::LiquidIconPath(LiquidType liquidType) {
    if (liquidType == LiquidType::None || !EffectsOf(liquidType)) return std::nullopt;
    return Join(BlueprintsRoot, InGameLiquidIconPrefix, EnumName(liquidType));
}

std::string VFXAssetService::VFXEffectPath(std::string_view effectType) {
    return Join(BlueprintsRoot, InGameOtherPrefix, effectType);
}

std::string VFXAssetService::UiVFXEffectPath(std::string_view effectType) {
    return Join(BlueprintsRoot, UiPrefix, effectType);
}

std::string VFXAssetService::LiquidContainerPath() {
    return Join(BlueprintsRoot, InGamePrefix, "Liquid_Container");
}

std::optional<std::string> VFXAssetService::SegmentScreenEffectType(LiquidType finalLiquid, int segmentIndex) {
    const LiquidEffects* effects = EffectsOf(finalLiquid);
    if (!effects) return std::nullopt;
    // Comparing with zero rather than one keeps negative odd indices odd, since -1 % 2 is -1 in
    // C++.
    const bool isOdd = segmentIndex % 2 != 0;
    // For a liquid whose emotion is "Emotion_Smile", segment 0 gives the smile and segment 1 the
    // heart. Fire and acid emotions stay the same on both.
    return std::string(effects->emotion == kSmile && isOdd ? kHeart : std::string_view(effects->emotion));
}

Blueprint VFXAssetService::LoadIfAny(const std::optional<std::string>& path) const {
    // An empty path gives null without asking the loader, so a liquid with no effect is not
    // treated as a missing asset.
    return path ? LoadBlueprint(*path) : nullptr;
}

Blueprint VFXAssetService::LoadWaterEffect(LiquidType liquidType, ConnectorEffectType connectorType) const {
    return LoadIfAny(WaterEffectPath(liquidType, connectorType));
}

Blueprint VFXAssetService::LoadFinalCharacterEffect(LiquidType finalLiquid) const {
    return LoadIfAny(FinalCharacterEffectPath(finalLiquid));
}

Blueprint VFXAssetService::LoadConnectEffect(LiquidType finalLiquid) const {
    return LoadIfAny(ConnectEffectPath(finalLiquid));
}

Blueprint VFXAssetService::LoadSegemntScreenEffect(LiquidType finalLiquid) const {
    // The segment index is read at the time of the call, so the same liquid can give another
    // emotion once the level moves on. The name then goes through LoadVFXEffect and so resolves
    // under the "Other" folder.
    const auto effect = SegmentScreenEffectType(finalLiquid, Sprocklet::Data::ActiveLevelInfo::CurrentSegmentIndex());
    return effect ? LoadVFXEffect(*effect) : nullptr;
}

Blueprint VFXAssetService::LoadVFXEffect(std::string_view effectType) const {
    return LoadBlueprint(VFXEffectPath(effectType));
}

Blueprint VFXAssetService::LoadUiVFXEffect(std::string_view effectType) const {
    return LoadBlueprint(UiVFXEffectPath(effectType));
}

Blueprint VFXAssetService::LoadLiquidIcon(LiquidType liquidType) const {
    return LoadIfAny(LiquidIconPath(liquidType));
}

Blueprint VFXAssetService::LoadVFXLiquidContainer() const {
    return LoadBlueprint(LiquidContainerPath());
}

}  // namespace Vexo::Services
