#pragma once
// A material: a shader and the values of its named properties, plus enabled keywords. Materials
// are shared assets (std::shared_ptr): a change reaches every renderer that shares it. A renderer's
// Material() accessor makes a private copy first (see Renderer).
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/PropertyHolder.h"
#include "engine/render/Shader.h"

namespace engine::render {

class Material final : public PropertyHolder {
public:
    // A null shader is an ArgumentNullException.
    explicit Material(std::shared_ptr<Shader> shader);
    explicit Material(std::string_view shaderName) : Material(Shader::Find(shaderName)) {}
    // A copy of the shader, values, keywords and render queue; the name is kept.
    Material(const Material& other);
    Material& operator=(const Material&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Shader>& GetShader() const { return shader_; }
    // Keeps the values set; defaults now come from the new shader. Null is ignored.
    void SetShader(std::shared_ptr<Shader> shader);
    int RenderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }

    // Declared by the shader or set on this material.
    bool HasProperty(PropertyId p) const { return values_.Has(p.id) || shader_->Declares(p.id); }

    // "_Color" and "_MainTex".
    Color GetMainColor() const { return GetColor(MainColorId()); }
    void SetMainColor(const Color& c) { SetColor(MainColorId(), c); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture(MainTexId()); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture(MainTexId(), std::move(t)); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& ShaderKeywords() const { return keywords_; }
    void SetShaderKeywords(const std::vector<std::string>& keywords);

    // Takes every value of `other` (keywords too), keeping this material's shader.
    void CopyPropertiesFromMaterial(const Material& other);

    static int MainColorId();
    static int MainTexId();

private:
    std::string name_;
    std::shared_ptr<Shader> shader_;
    int renderQueue_ = -1;  // -1: the shader's own
    std::set<std::string, std::less<>> keywords_;
};
ENGINE_DECLARE_TYPE(Material);

// Per-renderer overrides of material values without copying the material. Read it from the
// renderer, change it, write it back (see Renderer::GetPropertyBlock).
class MaterialPropertyBlock final : public PropertyHolder {
public:
    MaterialPropertyBlock() = default;
    bool IsEmpty() const { return values_.Empty(); }
    bool HasProperty(PropertyId p) const { return values_.Has(p.id); }
    void Clear() { Touch().Clear(); }
    // Replaces everything with the values of `other`.
    void CopyFrom(const MaterialPropertyBlock& other) {
        if (&other != this) Touch() = other.values_;
    }
};

}  // namespace engine::render
