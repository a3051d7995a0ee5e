#include "engine/render/backend/ShaderTable.h"

#include "engine/core/base/Log.h"
#include "engine/render/backend/GradientShader.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace engine::render::backend {

namespace {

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

    // Rigid pipes: the liquid front "_CutOff" runs along the tube's u from the entry joint.
    ShaderRule pipe = Unlit("_BorderColor", "");
    pipe.fillEnd = "_CutOff";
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
            for (const Vector4& v : material.GetVectorArray(rule.fillColors))
                look.fillColors.emplace_back(v.x, v.y, v.z, v.w);
        if (look.fillColors.empty()) look.fillColors.push_back(color(rule.fillColor));
    }
    return look;
}

}  // namespace engine::render::backend
