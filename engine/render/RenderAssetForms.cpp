/*
 * Registers the render assets and their authored forms, and builds each asset from its form.
 * Static initialisation hands the three Build functions to the content system, and the type
 * registrations give the field names a form is filled from. A Build function then creates the
 * asset, names it and passes the form's values to the asset's setters. Bad input surfaces as an
 * exception, so no half-built asset is returned.
 */
#include "engine/render/RenderAssetForms.h"

#include "engine/content/AssetForms.h"
#include "engine/core/base/Exceptions.h"

namespace engine::render {

namespace {

// Every program that names a material, mesh or render texture type links this file (their
// registrations live here), so content builds them from their forms without a start-up call.
const bool kFormsRegistered =
    (content::AssetForms::Register<Material, MaterialForm>(&MaterialForm::Build),
     content::AssetForms::Register<Mesh, MeshForm>(&MeshForm::Build),
     content::AssetForms::Register<RenderTexture, RenderTextureForm>(&RenderTextureForm::Build), true);

}  // namespace

// Only a name is registered for the asset itself; its authored fields belong to the form.
ENGINE_REGISTER_TYPE(Material) {
    r.Name("engine.render.Material");
}

ENGINE_REGISTER_TYPE(Mesh) {
    r.Name("engine.render.Mesh");
}

ENGINE_REGISTER_TYPE(RenderTexture) {
    r.Name("engine.render.RenderTexture").Base<Texture>();
}

ENGINE_REGISTER_TYPE(MaterialForm) {
    r.Name("engine.render.MaterialForm");
    r.Field("shader", &MaterialForm::shader).Field("renderQueue", &MaterialForm::renderQueue);
    r.Field("keywords", &MaterialForm::keywords).Field("floats", &MaterialForm::floats);
    r.Field("colors", &MaterialForm::colors).Field("vectors", &MaterialForm::vectors);
    r.Field("textures", &MaterialForm::textures);
}

ENGINE_REGISTER_TYPE(MeshForm) {
    r.Name("engine.render.MeshForm");
    r.Field("vertices", &MeshForm::vertices).Field("normals", &MeshForm::normals).Field("uv", &MeshForm::uv);
    r.Field("colors", &MeshForm::colors).Field("triangles", &MeshForm::triangles);
    r.Field("subMeshes", &MeshForm::subMeshes);
}

ENGINE_REGISTER_TYPE(RenderTextureForm) {
    r.Name("engine.render.RenderTextureForm");
    r.Field("width", &RenderTextureForm::width).Field("height", &RenderTextureForm::height);
    r.Field("depth", &RenderTextureForm::depth);
}

std::shared_ptr<Material> MaterialForm::Build(const MaterialForm& form, const std::string& name) {
    // Checked before anything is created, since the material is constructed from the shader name.
    if (form.shader.empty()) throw ArgumentException("a material needs a \"shader\" name", "shader");
    auto material = std::make_shared<Material>(form.shader);
    material->SetName(name);
    material->SetRenderQueue(form.renderQueue);
    material->SetShaderKeywords(form.keywords);
    // Names turn into property ids at the setter call. The loops run floats, colors, vectors,
    // textures, and one id keeps one value, so a name listed under two kinds ends with the later
    // one.
    for (const auto& [property, value] : form.floats) material->SetFloat(property, value);
    for (const auto& [property, value] : form.colors) material->SetColor(property, value);
    for (const auto& [property, value] : form.vectors) material->SetVector(property, value);
    for (const auto& [property, value] : form.textures) material->SetTexture(property, value);
    return material;
}

std::shared_ptr<Mesh> MeshForm::Build(const MeshForm& form, const std::string& name) {
    // Only two filled lists conflict. With both empty the else branch below sets an empty triangle
    // list.
    if (!form.triangles.empty() && !form.subMeshes.empty())
        throw ArgumentException("a mesh has \"triangles\" or \"subMeshes\", not both", "triangles");
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName(name);
    // Vertices go first because the per-vertex lists and the triangle indices are checked against
    // them.
    mesh->SetVertices(form.vertices);
    mesh->SetNormals(form.normals);
    mesh->SetUv(form.uv);
    mesh->SetColors(form.colors);
    if (!form.subMeshes.empty()) {
        // The count is set before the loop so that each index exists when its triangles arrive:
        // three lists give sub-meshes 0, 1 and 2.
        mesh->SetSubMeshCount(static_cast<int>(form.subMeshes.size()));
        for (size_t i = 0; i < form.subMeshes.size(); ++i) mesh->SetTriangles(form.subMeshes[i], static_cast<int>(i));
    } else {
        mesh->SetTriangles(form.triangles);
    }
    return mesh;
}

std::shared_ptr<RenderTexture> RenderTextureForm::Build(const RenderTextureForm& form, const std::string& name) {
    // Omitted fields keep the form's defaults, so an empty form gives 256 by 256 with depth 24.
    auto texture = std::make_shared<RenderTexture>(form.width, form.height, form.depth);
    texture->SetName(name);
    return texture;
}

}  // namespace engine::render
