#pragma once
// Named shader values by property id, shared by materials and property blocks: floats (ints are
// stored as floats, as shaders read them), colours, vectors, matrices, textures and arrays.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/math/Color.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Vector4.h"

namespace engine::render {

class Texture;

// Ids of property names, stable for the whole process ("_Color" has one id everywhere).
class ShaderProperty {
public:
    static int PropertyToID(std::string_view name);
    // The name of an id handed out by PropertyToID; empty for an unknown id.
    static std::string NameOf(int id);
};

// A property named by id or by name, so every setter and getter takes either.
struct PropertyId {
    int id;
    PropertyId(int id) : id(id) {}                                                   // NOLINT: implicit by design
    PropertyId(std::string_view name) : id(ShaderProperty::PropertyToID(name)) {}    // NOLINT
    PropertyId(const char* name) : id(ShaderProperty::PropertyToID(name)) {}         // NOLINT
    PropertyId(const std::string& name) : id(ShaderProperty::PropertyToID(name)) {}  // NOLINT
};

class PropertyValues {
public:
    using Value = std::variant<float, Color, Vector4, Matrix4x4, std::shared_ptr<Texture>, std::vector<float>,
                               std::vector<Color>, std::vector<Vector4>>;

    void SetFloat(int id, float value) { values_[id] = value; }
    void SetColor(int id, const Color& value) { values_[id] = value; }
    void SetVector(int id, const Vector4& value) { values_[id] = value; }
    void SetMatrix(int id, const Matrix4x4& value) { values_[id] = value; }
    void SetTexture(int id, std::shared_ptr<Texture> value) { values_[id] = std::move(value); }
    void SetFloatArray(int id, std::vector<float> values) { values_[id] = std::move(values); }
    void SetColorArray(int id, std::vector<Color> values) { values_[id] = std::move(values); }
    void SetVectorArray(int id, std::vector<Vector4> values) { values_[id] = std::move(values); }

    // A value of another kind under the id reads as absent (a colour is also readable as a vector and back).
    std::optional<float> Float(int id) const;
    std::optional<Color> GetColor(int id) const;
    std::optional<Vector4> GetVector(int id) const;
    std::optional<Matrix4x4> GetMatrix(int id) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    bool HasTexture(int id) const;
    const std::vector<float>* FloatArray(int id) const;
    const std::vector<Color>* ColorArray(int id) const;
    const std::vector<Vector4>* VectorArray(int id) const;

    bool Has(int id) const { return values_.contains(id); }
    bool Empty() const { return values_.empty(); }
    void Clear() { values_.clear(); }
    void Erase(int id) { values_.erase(id); }
    const std::map<int, Value>& All() const { return values_; }

private:
    template <class T>
    const T* Find(int id) const {
        auto it = values_.find(id);
        return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
    }
    std::map<int, Value> values_;
};

}  // namespace engine::render
