#pragma once
// The authored forms of the render assets content builds from JSON: a data asset of type
// "engine.render.Material", "engine.render.Mesh" or "engine.render.RenderTexture" lists the fields
// of its form, and the asset is built from the form through the class's own setters (so the
// shader's defaults, the mesh's index checks and the texture's size checks apply).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine::render {

// {"shader", "renderQueue", "keywords", "floats", "colors", "vectors", "textures"}: named values by kind.
struct MaterialForm {
    std::string shader;
    int renderQueue = -1;  // -1: the shader's own
    std::vector<std::string> keywords;
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, Vector4> vectors;
    std::map<std::string, std::shared_ptr<Texture>> textures;

    // ArgumentException without a shader name.
    static std::shared_ptr<Material> Build(const MaterialForm& form, const std::string& name);
};
ENGINE_DECLARE_TYPE(MaterialForm);

// {"vertices", "normals", "uv", "colors", "triangles" | "subMeshes"}: per-vertex lists (empty or one
// entry per vertex) and triangles as vertex indices, for one sub-mesh or a list of them.
struct MeshForm {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    std::vector<std::vector<int>> subMeshes;

    // ArgumentException for lists that do not fit the vertices or indices outside them.
    static std::shared_ptr<Mesh> Build(const MeshForm& form, const std::string& name);
};
ENGINE_DECLARE_TYPE(MeshForm);

// {"width", "height", "depth"}.
struct RenderTextureForm {
    int width = 256;
    int height = 256;
    int depth = 24;

    static std::shared_ptr<RenderTexture> Build(const RenderTextureForm& form, const std::string& name);
};
ENGINE_DECLARE_TYPE(RenderTextureForm);

}  // namespace engine::render
