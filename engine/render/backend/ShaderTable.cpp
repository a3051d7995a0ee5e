#include "engine/render/backend/ShaderTable.h"

#include "engine/core/base/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/backend/GradientShader.h"

#include <algorithm>

namespace engine::render::backend {

namespace {

// Bilinear, clamped to the edge, rows bottom first as textures keep them.
float SampleRed(const Texture2D& texture, const Vector2& uv) {
    const int w = texture.Width(), h = texture.Height();
    const auto& pixels = texture.GetPixels32();
    const float x = std::clamp(uv.x * w - 0.5f, 0.f, float(w - 1)), y = std::clamp(uv.y * h - 0.5f, 0.f, float(h - 1));
    const int x0 = int(x), y0 = int(y), x1 = std::min(x0 + 1, w - 1), y1 = std::min(y0 + 1, h - 1);
    const float fx = x - x0, fy = y - y0;
    auto red = [&](int px, int py) { return pixels[size_t(py) * size_t(w) + size_t(px)].r / 255.f; };
    const float bottom = red(x0, y0) + (red(x1, y0) - red(x0, y0)) * fx;
    const float top = red(x0, y1) + (red(x1, y1) - red(x0, y1)) * fx;
    return bottom + (top - bottom) * fy;
}

ShaderRule Unlit(std::string color, std::string texture) {
    ShaderRule r;
    r.color = std::move(color);
    r.texture = std::move(texture);
    return r;
}

}  // namespace

ShaderTable::ShaderTable() {
    rules_["Unlit/Color"] = Unlit("_Color", "");
    rules_["Unlit/Texture"] = Unlit("", "_MainTex");
    rules_["Unlit/Transparent"] = Unlit("_Color", "_MainTex");
    rules_["Sprites/Default"] = Unlit("_Color", "_MainTex");
    rules_["UI/Default"] = Unlit("_Color", "_MainTex");
    rules_["Particles/Alpha Blended"] = Unlit("_TintColor", "_MainTex");

    // Rigid pipes: the liquid front "_CutOff" runs along the fill order of the entry joint's mask
    // "_MaskTexture" (the tube's u without one); "_IsFilling" 0 drains it from that side.
    ShaderRule pipe = Unlit("_BorderColor", "");
    pipe.fillEnd = "_CutOff";
    pipe.fillMask = "_MaskTexture";
    pipe.fillingMode = "_IsFilling";
    pipe.fillColor = "_CoreColor";
    pipe.fillColors = "_Colors";
    pipe.useFillColors = "_ShouldUseMultipleColors";
    rules_["Pipes/Liquid"] = pipe;

    // Hoses: the body in the theme's "_Color1"; the liquid lies between "_WaterStart" and "_WaterEnd"
    // along the tube (the tube mesh's v), in "_WaterColor" or the bands of "_WaterColors".
    ShaderRule hose = Unlit("_Color1", "");
    hose.fillStart = "_WaterStart";
    hose.fillEnd = "_WaterEnd";
    hose.fillAlongV = true;
    hose.fillColor = "_WaterColor";
    hose.fillColors = "_WaterColors";
    hose.useFillColors = "_ShouldUseMultipleColors";
    hose.bendAlong = "_Positions";
    hose.bendCount = "_StepsCount";
    rules_["Hoses/Liquid"] = hose;

    // Tanks fill upwards.
    ShaderRule tank = Unlit("_Color", "");
    tank.fillEnd = "_FillAmount";
    tank.fillAlongV = true;
    tank.fillColor = "_LiquidColor";
    rules_["Tanks/Liquid"] = tank;

    // The camera background gradient: pass 0 the gradient, pass 1 its baked texture.
    ShaderRule gradient = Unlit("", "_MainTex");
    gradient.clipSpace = true;
    gradient.gradient = true;
    rules_[GradientShader::Name] = gradient;

    fallback_ = Unlit("_Color", "_MainTex");
}

const ShaderRule& ShaderTable::Rule(const std::string& shaderName) {
    auto it = rules_.find(shaderName);
    if (it != rules_.end()) return it->second;
    if (warned_.insert(shaderName).second)
        Log::Warning("Shader \"" + shaderName + "\" has no drawing rule; it draws as plain unlit colour and texture.");
    return fallback_;
}

SurfaceLook ShaderTable::Resolve(const Material& material, const Renderer* renderer, int slot) {
    const ShaderRule& rule = Rule(material.GetShader() ? material.GetShader()->Name() : std::string());
    auto has = [&](const std::string& name) { return !name.empty() && material.HasProperty(name); };
    auto color = [&](const std::string& name) {
        return renderer ? renderer->EffectiveColor(name, slot) : material.GetColor(name);
    };
    auto number = [&](const std::string& name) {
        return renderer ? renderer->EffectiveFloat(name, slot) : material.GetFloat(name);
    };
    SurfaceLook look;
    if (has(rule.color)) look.color = color(rule.color);
    if (!rule.texture.empty())
        look.texture = renderer ? renderer->EffectiveTexture(rule.texture, slot) : material.GetTexture(rule.texture);
    if (!rule.alpha.empty()) look.color.a *= number(rule.alpha);
    if (!rule.fillEnd.empty()) {
        look.hasFill = true;
        look.fillStart = rule.fillStart.empty() ? 0.f : number(rule.fillStart);
        look.fillEnd = number(rule.fillEnd);
        look.fillAlongV = rule.fillAlongV;
        if (!rule.useFillColors.empty() && number(rule.useFillColors) >= 0.5f)
            // The flow views set the bands in the renderer's block, over the material's.
            for (const Vector4& v : renderer ? renderer->EffectiveVectorArray(rule.fillColors, slot)
                                             : material.GetVectorArray(rule.fillColors))
                look.fillColors.emplace_back(v.x, v.y, v.z, v.w);
        if (look.fillColors.empty()) look.fillColors.push_back(color(rule.fillColor));
        if (!rule.fillMask.empty())
            look.fillMask =
                renderer ? renderer->EffectiveTexture(rule.fillMask, slot) : material.GetTexture(rule.fillMask);
        // Unset means filling: a block or material that never says so must not drain.
        if (!rule.fillingMode.empty() && (has(rule.fillingMode) || InBlocks(renderer, slot, rule.fillingMode)))
            look.draining = number(rule.fillingMode) < 0.5f;
    }
    return look;
}

bool ShaderTable::InBlocks(const Renderer* renderer, int slot, const std::string& name) {
    if (!renderer) return false;
    renderer->GetPropertyBlock(block_, slot);
    if (block_.HasProperty(name)) return true;
    renderer->GetPropertyBlock(block_);
    return block_.HasProperty(name);
}

float SurfaceLook::FillCoordinate(const Vector2& uv) const {
    // A mask that cannot be read (a render texture, no pixels) leaves the plain coordinate.
    if (auto* mask = dynamic_cast<const Texture2D*>(fillMask.get()))
        if (mask->Width() > 0 && mask->Height() > 0 && !mask->GetPixels32().empty()) return SampleRed(*mask, uv);
    return fillAlongV ? uv.y : uv.x;
}

std::pair<float, float> SurfaceLook::FillRange() const {
    if (draining) return {std::min(fillEnd, 1.f), 1.f};
    return {std::min(fillStart, fillEnd), std::max(fillStart, fillEnd)};
}

}  // namespace engine::render::backend
