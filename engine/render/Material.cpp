/*
 * Ties property values and keywords to a shader that is never null: the constructor throws on null
 * and SetShader ignores it. Wherever the shader is set or copied, its defaults are handed to the
 * base holder as well.
 */
#include "engine/render/Material.h"

#include "engine/core/base/Exceptions.h"

namespace engine::render {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (!shader_) throw ArgumentNullException("shader");
    // Reads shader_, because the parameter is empty after the move.
    SetDefaults(&shader_->Defaults());
}

Material::Material(const Material& other)
    : PropertyHolder(other),
      name_(other.name_),
      shader_(other.shader_),
      renderQueue_(other.renderQueue_),
      keywords_(other.keywords_) {
    SetDefaults(&shader_->Defaults());
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    shader_ = std::move(shader);
    SetDefaults(&shader_->Defaults());
    ++version_;
}

void Material::EnableKeyword(std::string_view keyword) {
    // emplace reports whether the keyword was new, so enabling it twice raises the version once.
    if (keywords_.emplace(keyword).second) ++version_;
}

void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it == keywords_.end()) return;
    keywords_.erase(it);
    ++version_;
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.contains(keyword);
}

void Material::SetShaderKeywords(const std::vector<std::string>& keywords) {
    // The set drops duplicates: B, A, B leaves two keywords.
    keywords_ = {keywords.begin(), keywords.end()};
    ++version_;
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    Touch() = other.values_;
    keywords_ = other.keywords_;
}

int Material::MainColorId() {
    static const int id = ShaderProperty::PropertyToID("_Color");
    return id;
}

int Material::MainTexId() {
    static const int id = ShaderProperty::PropertyToID("_MainTex");
    return id;
}

}  // namespace engine::render
