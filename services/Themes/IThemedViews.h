#pragma once
// What the themes need of the puzzle's views and of the running level, declared here below them:
// the pipe flow view's shadow colour, the valve blink tweener's outline colour (in its own property
// block), the hose connector tweener's material, outline colour and shadow position, and the theme a
// running level shows. The puzzle's and the level's classes implement them.
#include <memory>

#include "engine/core/math/Color.h"
#include "engine/core/meta/TypeRegistry.h"
#include "services/Themes/ThemeType.h"

namespace engine::render {
class Material;
}

namespace Vexo::Services {

class IThemedPipeFlowView {
public:
    virtual ~IThemedPipeFlowView() = default;
    virtual void SetShadowColor(const engine::Color& color) = 0;
};

class IThemedBlinkTweener {
public:
    virtual ~IThemedBlinkTweener() = default;
    virtual void SetOutlineColor(const engine::Color& color) = 0;
};

class IThemedHoseConnector {
public:
    virtual ~IThemedHoseConnector() = default;
    // Null keeps the connector's own material.
    virtual void SetMaterial(const std::shared_ptr<engine::render::Material>& material) = 0;
    virtual void SetOutlineColor(const engine::Color& color) = 0;
    virtual void SetShadowPosition(float value) = 0;
};

class IThemedLevel {
public:
    virtual ~IThemedLevel() = default;
    virtual ThemeType CurrentThemeType() const = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IThemedPipeFlowView) {
    r.Name("Vexo.Services.IThemedPipeFlowView").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IThemedBlinkTweener) {
    r.Name("Vexo.Services.IThemedBlinkTweener").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IThemedHoseConnector) {
    r.Name("Vexo.Services.IThemedHoseConnector").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IThemedLevel) {
    r.Name("Vexo.Services.IThemedLevel").AsInterface();
}

}  // namespace Vexo::Services
