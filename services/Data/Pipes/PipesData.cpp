/*
 * Resolves a liquid to its pipe colours, converter colour or icon, and registers the pipe data and
 * wave settings. Both colour queries go through one helper that substitutes another liquid's entry
 * on a miss, whereas the icon query substitutes nothing.
 */
#include "services/Data/Pipes/PipesData.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace Sprocklet::Pipes {
namespace {

// The liquid's entry, else the first entry with the warning; an empty map gives the default value.
template <class V>
V LiquidOrFirst(const engine::content::SerializedDictionary<LiquidType, V>& map, LiquidType liquid,
                const char* warning) {
    // Value-initialised, so the lookup has a defined object to fill.
    V value{};
    if (map.TryGetValue(liquid, value)) return value;
    // Logged before the empty check, so an empty map produces this warning and the error below.
    // Each warning text ends in a space because the enum name is appended directly.
    engine::Log::Warning(std::string(warning) + Vexo::Services::EnumName(liquid));
    if (map.Count() == 0) {
        engine::Log::Error("PipesData: no liquid has colours; using the defaults");
        return V{};
    }
    // Reached only with at least one entry, which makes begin() valid to dereference. With Water
    // as the sole entry, a request for Acid warns about Acid and returns Water's value.
    return map.begin()->second;
}

}  // namespace

// Returned by value, including the coreColors list, so a caller can alter its copy without
// touching the table. With an empty table, hasMultipleColors is false and coreColors is empty.
PipesData::LiquidColorSettings PipesData::GetPipeLiquidColor(LiquidType liquid) const {
    return LiquidOrFirst(liquidPipeColor, liquid, "<color=red>No color for this Liquid </color>");
}

engine::Color PipesData::GetConverterLiquidEffectColor(LiquidType liquid) const {
    return LiquidOrFirst(converterLiquidEffectColor, liquid, "<color=red>No converter color for this Liquid </color>");
}

// A borrowed icon would show the wrong liquid, so a miss stays null and the caller has to handle
// it.
PipesData::SpritePtr PipesData::GetLiquidSpriteByType(LiquidType liquid) const {
    SpritePtr sprite;
    if (liquidsImages.TryGetValue(liquid, sprite)) return sprite;
    engine::Log::Warning("<color=red>No icon for this Liquid </color>" + Vexo::Services::EnumName(liquid));
    return nullptr;
}

ENGINE_REGISTER_TYPE(PipesData::LiquidColorSettings) {
    using S = PipesData::LiquidColorSettings;
    r.Name("Sprocklet.Pipes.PipesData+LiquidColorSettings");
    r.Field("borderColor", &S::borderColor).Field("hasMultipleColors", &S::hasMultipleColors);
    r.Field("coreColor", &S::coreColor).Field("coreColors", &S::coreColors);
}

ENGINE_REGISTER_TYPE(PipesData) {
    using D = PipesData;
    r.Name("Sprocklet.Pipes.PipesData");
    r.Field("waterSpeed", &D::waterSpeed).Field("liquidPipeColor", &D::liquidPipeColor);
    r.Field("converterLiquidEffectColor", &D::converterLiquidEffectColor);
    r.Field("keyPipeLiquidEffectColor", &D::keyPipeLiquidEffectColor).Field("startColorValues", &D::startColorValues);
    r.Field("endColorValues", &D::endColorValues).Field("_effect", &D::_effect).Field("effectOffset", &D::effectOffset);
    r.Field("liquidsImages", &D::liquidsImages).Field("finalLabels", &D::finalLabels);
}

ENGINE_REGISTER_TYPE(PipeWaveSettings) {
    r.Name("Sprocklet.Pipes.PipeWaveSettings");
    r.Field("gradientTex", &PipeWaveSettings::gradientTex).Field("speed", &PipeWaveSettings::speed);
    r.Field("frequency", &PipeWaveSettings::frequency);
}

}  // namespace Sprocklet::Pipes
