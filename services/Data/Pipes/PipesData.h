#pragma once
// Timing and colours of pipes and liquids (liquid speed, a pipe's colours per liquid, converter
// effect colours and gradient times, liquid icons, the pump's win labels), and the pipe shader's wave
// settings.
#include <memory>
#include <vector>

#include "engine/content/SerializedDictionary.h"
#include "engine/core/math/Color.h"
#include "services/Data/DataLookup.h"
#include "services/Data/Pipes/PipeTypes.h"

namespace engine::render {
class Sprite;
class Texture2D;
}  // namespace engine::render

namespace Sprocklet::Pipes {

class PipesData {
public:
    struct LiquidColorSettings {
        engine::Color borderColor;
        bool hasMultipleColors = false;
        engine::Color coreColor;
        std::vector<engine::Color> coreColors;
    };
    using SpritePtr = std::shared_ptr<engine::render::Sprite>;

    float WaterSpeed() const { return waterSpeed; }
    // A liquid without settings takes the first configured ones, with a warning; none configured at
    // all gives the default settings and an error.
    LiquidColorSettings GetPipeLiquidColor(LiquidType liquid) const;
    engine::Color GetConverterLiquidEffectColor(LiquidType liquid) const;
    // Null with a warning when the liquid has no icon.
    SpritePtr GetLiquidSpriteByType(LiquidType liquid) const;
    engine::Color KeyPipeLiquidEffectColor() const { return keyPipeLiquidEffectColor; }
    const std::vector<float>& StartColorValues() const { return startColorValues; }
    const std::vector<float>& EndColorValues() const { return endColorValues; }
    Sprocklet::Data::Blueprint Effect() const { return _effect; }
    float EffectOffset() const { return effectOffset; }
    const std::vector<SpritePtr>& FinalLabels() const { return finalLabels; }

    float waterSpeed = 2.f;
    engine::content::SerializedDictionary<LiquidType, LiquidColorSettings> liquidPipeColor;
    engine::content::SerializedDictionary<LiquidType, engine::Color> converterLiquidEffectColor;
    engine::Color keyPipeLiquidEffectColor;
    std::vector<float> startColorValues;
    std::vector<float> endColorValues;
    Sprocklet::Data::Blueprint _effect;
    float effectOffset = 0.f;
    engine::content::SerializedDictionary<LiquidType, SpritePtr> liquidsImages;
    std::vector<SpritePtr> finalLabels;
};
ENGINE_DECLARE_TYPE(PipesData);
ENGINE_DECLARE_TYPE(PipesData::LiquidColorSettings);

class PipeWaveSettings {
public:
    const std::shared_ptr<engine::render::Texture2D>& GradientTex() const { return gradientTex; }
    float Speed() const { return speed; }
    float Frequency() const { return frequency; }

    std::shared_ptr<engine::render::Texture2D> gradientTex;
    float speed = 300.f;
    float frequency = 18.f;
};
ENGINE_DECLARE_TYPE(PipeWaveSettings);

}  // namespace Sprocklet::Pipes
