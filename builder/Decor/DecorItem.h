#pragma once
// One piece of a decor object: its visible root, the effects played as it comes into view, and its show
// and hide animations (the root grows and shrinks along y). Its opened flag is stored by the decor service
// under its name, "decor_" + the object's name.
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"

namespace Modules::UiKit::Builder {

class DecorItem : public engine::content::SerializedComponent<DecorItem> {
public:
    std::string GetName() const { return "decor_" + Name(); }
    // The root's object on or off.
    void SetActive(bool value);

    // After 0.6 s the root appears and grows to full height over 0.3 s; nothing when already shown.
    virtual void OpenPreview();
    // The root shrinks to flat over 0.3 s and is hidden.
    virtual void ClosePreview();
    // After 0.6 s the root appears with its effects.
    virtual void OpenVFXPlay();

    engine::Ref<engine::scene::Transform> root;
    std::vector<engine::Ref<engine::render::ParticleSystem>> showVfx;

protected:
    void OnDestroy() override;
    static void Play(const std::vector<engine::Ref<engine::render::ParticleSystem>>& systems);
    static void SetObjectActive(const engine::Ref<engine::scene::Transform>& transform, bool active);

    engine::tween::Sequence showSequence;
};
ENGINE_DECLARE_TYPE(DecorItem);

}  // namespace Modules::UiKit::Builder
