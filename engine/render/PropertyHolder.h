#pragma once
// The shared setter and getter surface of materials and property blocks. A getter answers the
// value set here, else the holder's defaults (a material's shader), else zero / null.
#include <memory>
#include <vector>

#include "engine/render/PropertyValues.h"

namespace engine::render {

class PropertyHolder {
public:
    void SetFloat(PropertyId p, float value) { Touch().SetFloat(p.id, value); }
    // Ints are kept as floats, as shaders read them.
    void SetInt(PropertyId p, int value) { Touch().SetFloat(p.id, static_cast<float>(value)); }
    void SetColor(PropertyId p, const Color& value) { Touch().SetColor(p.id, value); }
    void SetVector(PropertyId p, const Vector4& value) { Touch().SetVector(p.id, value); }
    void SetMatrix(PropertyId p, const Matrix4x4& value) { Touch().SetMatrix(p.id, value); }
    void SetTexture(PropertyId p, std::shared_ptr<Texture> value) { Touch().SetTexture(p.id, std::move(value)); }
    void SetFloatArray(PropertyId p, std::vector<float> values) { Touch().SetFloatArray(p.id, std::move(values)); }
    void SetColorArray(PropertyId p, std::vector<Color> values) { Touch().SetColorArray(p.id, std::move(values)); }
    void SetVectorArray(PropertyId p, std::vector<Vector4> values) { Touch().SetVectorArray(p.id, std::move(values)); }

    float GetFloat(PropertyId p) const;
    int GetInt(PropertyId p) const;
    Color GetColor(PropertyId p) const;
    Vector4 GetVector(PropertyId p) const;
    Matrix4x4 GetMatrix(PropertyId p) const;
    std::shared_ptr<Texture> GetTexture(PropertyId p) const;
    // Empty when nothing is set.
    std::vector<float> GetFloatArray(PropertyId p) const;
    std::vector<Color> GetColorArray(PropertyId p) const;
    std::vector<Vector4> GetVectorArray(PropertyId p) const;

    // The values set here (without defaults).
    const PropertyValues& Values() const { return values_; }
    // Grows with every change, so a backend can tell what changed.
    uint64_t Version() const { return version_; }

protected:
    PropertyHolder() = default;
    PropertyValues& Touch() {
        ++version_;
        return values_;
    }
    // Values read when nothing is set here; null for none. Must outlive the holder's use of it.
    void SetDefaults(const PropertyValues* defaults) { defaults_ = defaults; }
    const PropertyValues* Defaults() const { return defaults_; }

    PropertyValues values_;
    uint64_t version_ = 0;

private:
    const PropertyValues* defaults_ = nullptr;
};

}  // namespace engine::render
