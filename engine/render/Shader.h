#pragma once
// A shader by name with the properties it declares and their defaults. The drawing backend's
// table says how each named shader draws; here a shader is the contract of its property names.
// Shaders are process-wide and found by name; an unknown name makes a shader without declarations.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PropertyValues.h"

namespace engine::render {

class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}

    // The shader registered under this name, made (without declarations) on first request.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Registers (or replaces the declarations of) a shader; answers it.
    static std::shared_ptr<Shader> Register(std::string_view name, PropertyValues declaredDefaults);

    const std::string& Name() const { return name_; }
    // The declared properties with their default values.
    const PropertyValues& Defaults() const { return defaults_; }
    bool Declares(int propertyId) const { return defaults_.Has(propertyId); }
    static int PropertyToID(std::string_view name) { return ShaderProperty::PropertyToID(name); }

private:
    std::string name_;
    PropertyValues defaults_;
};

}  // namespace engine::render
