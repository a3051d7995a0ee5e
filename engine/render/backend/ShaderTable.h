#pragma once
// How each shader's named properties draw. A shader in the scene's materials is only a name and
// values; this table is what the backend makes of them (the art contract, listed in README.md).
// Unknown shaders draw as plain unlit colour × texture, with one warning per name.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/render/Material.h"

namespace engine::render {
class Material;
class Renderer;
class Texture;
}  // namespace engine::render

namespace engine::render::backend {

struct ShaderRule {
    std::string color = "_Color";      // tint of the whole surface (empty: white)
    std::string texture = "_MainTex";  // empty: untextured
    std::string alpha;                 // a float multiplying the alpha (empty: none)
    // Fill: the part of the surface whose texture coordinate along `fillAlongV ? v : u` lies in
    // [fillStart, fillEnd] draws in `fillColor` (or the `fillColors` bands) over the rest.
    std::string fillStart;  // empty: 0
    std::string fillEnd;    // empty: no fill
    bool fillAlongV = false;
    std::string fillColor;
    std::string fillColors;     // a vector array of liquid colours, one band each
    std::string useFillColors;  // a float: the bands are used when it is at least 0.5
    // A texture whose red channel at a point's uv is its fill coordinate in place of u or v (empty or
    // unset: u or v), and a float that, when set and below 0.5, turns the fill round: the liquid lies
    // above `fillEnd` (a pipe draining from the side it filled from).
    std::string fillMask;
    std::string fillingMode;
    // Bent tubes: a vector array of points in the renderer's own space that the mesh's x in [0, 1] runs along (the
    // first `bendCount` of them when that int is set); the vertex's y and z are its offsets across the line.
    std::string bendAlong;
    std::string bendCount;
    // Screen-space shaders draw only from command buffers: their meshes are in clip space.
    // gradient: pass 0 is the background gradient (GradientShader.h), other passes draw `texture`.
    bool clipSpace = false;
    bool gradient = false;
};

// What one draw of a renderer's material slot reads, resolved through the rule.
struct SurfaceLook {
    Color color = Color::White();
    std::shared_ptr<Texture> texture;
    bool hasFill = false;
    float fillStart = 0.f;
    float fillEnd = 0.f;
    bool fillAlongV = false;
    std::vector<Color> fillColors;      // at least one when hasFill
    std::shared_ptr<Texture> fillMask;  // when set, its red channel is the fill coordinate
    bool draining = false;              // the liquid lies from fillEnd to 1

    // Where along the fill a vertex with texture coordinate `uv` lies.
    float FillCoordinate(const Vector2& uv) const;
    // The part of the fill coordinate the liquid covers, lower end first.
    std::pair<float, float> FillRange() const;
};

class ShaderTable {
public:
    ShaderTable();
    // The rule of a shader name; the unlit fallback (warned once per name) when it is unknown.
    const ShaderRule& Rule(const std::string& shaderName);
    bool Knows(const std::string& shaderName) const { return rules_.count(shaderName) != 0; }
    void Set(const std::string& shaderName, ShaderRule rule) { rules_[shaderName] = std::move(rule); }
    const std::map<std::string, ShaderRule>& Rules() const { return rules_; }

    // A renderer's slot (property blocks over the material), or a material alone (renderer null).
    SurfaceLook Resolve(const Material& material, const Renderer* renderer, int slot);

private:
    // Whether the renderer's property blocks (its slot's or its own) set `name`.
    bool InBlocks(const Renderer* renderer, int slot, const std::string& name);

    std::map<std::string, ShaderRule> rules_;
    std::set<std::string> warned_;
    ShaderRule fallback_;
    MaterialPropertyBlock block_;  // reused by InBlocks
};

}  // namespace engine::render::backend
